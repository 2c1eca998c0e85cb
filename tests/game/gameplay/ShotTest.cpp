// Shots in a match on the shipped tables: the finger's lift starts one only inside the range,
// the meter's tap (a press anywhere) and its release timing, computer shots at even odds, and
// the flight that ends where the outcome aimed, followed by a score or a live ball.
#include <cmath>
#include <memory>

#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIRoot.h"
#include "game/content/ui/ShotItemTemplate.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ShotItem.h"
#include "game/gameplay/TrajectoryManager.h"
#include "game/platform/Platform.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr {
namespace {

class ShotTest : public test::MatchTest {
protected:
    static void SetUpTestSuite() {
        MatchTest::SetUpTestSuite();
        ShotItemTemplate::Register();
    }
    void SetUp() override {
        MatchTest::SetUp();
        GameObject* ui = GameObject::Create("UI Root");
        ui->AddComponent<UIRoot>();
        GameObject* obj = Resources::Instantiate(ShotItemTemplate::kPath, ui->transform());
        ASSERT_NE(obj, nullptr);
        meter = obj->GetComponent<ShotItem>();
        StartMatch();
    }
    // `a` stands at `at` with the ball in his hand.
    void Hold(Actor* a, const Vec3& at) {
        a->transform()->SetPosition(at);
        ball()->SetCatcher(a);
        a->SetMoveType(E_MoveType::Hold);
        Step();
        ASSERT_TRUE(ball()->attached());
    }
    // Steps until the ball has left the holder's hand; the game seconds it took.
    float UntilReleased(int maxFrames = 600) {
        const double t0 = Time::time;
        for (int i = 0; i < maxFrames && ball()->Catcher(); ++i) Step();
        EXPECT_EQ(ball()->Catcher(), nullptr) << "the ball was never let go";
        return static_cast<float>(Time::time - t0);
    }
    // A finger press and lift on the spot (no drag), as a player lifts to shoot.
    void PressAndLift() {
        const int f = input->frame();
        input->At(f + 1, {InputEvent::PointerDown, Finger(0, 0).x, Finger(0, 0).y});
        input->At(f + 3, {InputEvent::PointerUp, Finger(0, 0).x, Finger(0, 0).y});
        Step(4);
    }
    ShotItem* meter = nullptr;
};

struct Lift {
    Vec3 at;
    bool shoots;
};
void PrintTo(const Lift& l, std::ostream* os) {
    *os << "at (" << l.at.x << ", " << l.at.z << ")" << (l.shoots ? " shoots" : " stops");
}

class ShotLiftTest : public ShotTest, public ::testing::WithParamInterface<Lift> {};

TEST_P(ShotLiftTest, LiftingTheFingerShootsInsideTheRangeAndOnlyStopsOutside) {
    Actor* me = Me();
    Hold(me, GetParam().at);
    PressAndLift();
    EXPECT_FLOAT_EQ(me->bumpController->desiredSpeed, 0.f);
    EXPECT_EQ(ball()->isDunk, GetParam().shoots);
    EXPECT_EQ(meter->IsShown(), GetParam().shoots);
    EXPECT_EQ(ball()->Catcher(), me) << "the ball stays in the hand until the release";
}

// The shipped limits are 340, 200 and 110 from the basket at (0, 0, 485).
INSTANTIATE_TEST_SUITE_P(Range, ShotLiftTest,
                         ::testing::Values(Lift{{0, 0, 215}, true},       // 270: the far band
                                           Lift{{0, 0, 150}, true},       // 335: its far end
                                           Lift{{0, 0, 300}, true},       // 185: the middle band
                                           Lift{{60, 0, 400}, true},      // 104: the close band
                                           Lift{{0, 0, 140}, false},      // 345: out of range
                                           Lift{{150, 0, 100}, false}));  // far off to the side

TEST_F(ShotTest, APressAnywhereWhileTheMeterShowsIsTheTapAndSteersNothing) {
    Actor* me = Me();
    Hold(me, {0, 0, 300});
    PressAndLift();
    ASSERT_TRUE(meter->IsShown());
    Step(40);  // the game slows half a second in
    ASSERT_FLOAT_EQ(Time::timeScale, ShotItem::kSlowScale);
    // A press far from the meter's bar, dragged as if to steer.
    input->Drag(input->frame() + 1, Finger(-250, 500), Finger(-100, 300), 4);
    Step(2);
    EXPECT_TRUE(meter->isClick);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    Step(5);
    EXPECT_FLOAT_EQ(me->bumpController->desiredSpeed, 0.f) << "the meter's press is not the joystick's";
    UntilReleased();
    EXPECT_FALSE(meter->IsShown());
}

TEST_F(ShotTest, AnEarlyTapReleasesAtNineTenthsOfASecondAndALateOneAtOnce) {
    Actor* me = Me();
    Hold(me, {0, 0, 300});
    const double shown = Time::time;
    PressAndLift();
    ASSERT_TRUE(meter->IsShown());
    // The lift came on the third of those four frames: the meter has run for two of them.
    while (Time::time - shown < 0.3 + 3.0 / 60.0 - 1e-4) Step();
    EXPECT_NEAR(meter->waitTime, 0.3f, 1.f / 60.f + 1e-4f);
    meter->ClickAction();
    const float waited = meter->waitTime;
    EXPECT_NEAR(UntilReleased(), meter->shotTime - waited, 1.f / 60.f + 1e-4f);

    // The linear meter (the host's A/B value 0) keeps the game's pace and is taken by itself at
    // the bar's right end after a second: past the 0.9 s, so the ball goes with the tap.
    ball()->Reset();
    auto host = std::make_unique<ScriptedHost>();
    host->SetIntAnswer("GetABtest", 0);
    Host::Install(std::move(host));
    GameObject::Create("Platform")->AddComponent<Platform>();
    Hold(me, {0, 0, 300});
    PressAndLift();
    ASSERT_TRUE(meter->IsShown());
    EXPECT_FALSE(meter->IsSwept());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    int frames = 0;
    while (!meter->isClick && frames < 120) Step(), ++frames;
    ASSERT_TRUE(meter->isClick);
    EXPECT_NEAR(meter->realDeltaTime, 1.f, 1.f / 60.f + 1e-4f);
    EXPECT_FALSE(meter->IsShown()) << "the linear meter goes with the tap";
    EXPECT_EQ(ball()->Catcher(), nullptr) << "released on the tap's frame";
    EXPECT_NEAR(ball()->aimPoint.z, HelpUtil::defPlayerPos.z - HelpUtil::radius, 0.1f)
        << "past the bar's end: an air ball";
}

TEST_F(ShotTest, AComputerShotScoresOrMissesAtEvenOdds) {
    Actor* enemy = FirstEnemy();
    ASSERT_NE(enemy, nullptr);
    Hold(enemy, {0, 0, -300});
    const int trials = 4000;
    int clean = 0;
    for (int i = 0; i < trials; ++i) {
        ball()->Shot(enemy);
        ASSERT_TRUE(ball()->isDunk);
        const int drawn = ball()->_index;
        ASSERT_TRUE(drawn == 0 || drawn == 1) << "a computer shot never goes off the rim";
        clean += drawn;
        // A second start while the first is on changes nothing (the timer can fire mid-turn).
        const uint64_t before = Random::StateHash();
        ball()->Shot(enemy);
        ASSERT_EQ(Random::StateHash(), before);
        ball()->Reset();  // and the pending release goes with the reset
    }
    EXPECT_NEAR(static_cast<double>(clean) / trials, 0.5, 0.03);

    Hold(enemy, {0, 0, -300});
    ball()->Shot(enemy);
    EXPECT_FALSE(meter->IsShown()) << "no meter for a computer shooter";
    EXPECT_NEAR(UntilReleased(), 0.9f, 1.f / 60.f + 1e-4f);
    EXPECT_NEAR(ball()->aimPoint.z, ball()->_index == 1 ? -485.f : -485.f + HelpUtil::radius, 0.1f)
        << "aimed at the enemy's basket, at the hoop or in front of the rim";
}

struct Outcome {
    int index;
    bool scores;
    float exitAfter;  // game seconds from the flight's end to the score, when it scores
};
void PrintTo(const Outcome& o, std::ostream* os) { *os << "result " << o.index; }

class ShotFlightTest : public ShotTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(ShotFlightTest, TheFlightEndsWhereTheOutcomeAimed) {
    const Outcome o = GetParam();
    Actor* me = Me();
    Hold(me, {40, 0, 300});
    int exits = 0;
    Actor* scorer = nullptr;
    double exitAt = 0;
    gm->OnExitDunkAction.Add([&](Actor* a) {
        ++exits;
        scorer = a;
        exitAt = Time::time;
    });
    ball()->shotPlayer = me;
    ball()->isDunk = true;
    const Vec3 start = ball()->transform()->position();
    ball()->ShotAction(o.index);
    EXPECT_EQ(ball()->Catcher(), nullptr);
    ASSERT_TRUE(ball()->body->isKinematic());

    const Vec3 B = HelpUtil::defPlayerPos;
    const Vec3 d = (B - Vec3{start.x, 0, start.z}).Normalized();
    Vec3 expected = B - d * (o.index == 3 ? HelpUtil::radius - 2 : o.index == 1 ? 0.f : HelpUtil::radius);
    expected.y = 48;
    const float T = TrajectoryManager::CalculateTotalTime(start, ball()->aimPoint, 170.f);
    float midY = -1;  // the ball's height once half the flight time has passed
    const double t0 = Time::time;
    int frames = 0;
    while (ball()->body->isKinematic() && frames < 600) {
        Step(), ++frames;
        if (midY < 0 && Time::time - t0 >= T / 2) midY = ball()->transform()->position().y;
        if (ball()->body->isKinematic()) {
            ASSERT_TRUE(ball()->isDunk) << "nobody may take it in flight";
        }
    }
    const Vec3 end = ball()->transform()->position();
    if (o.index == 0) {
        EXPECT_FLOAT_EQ(std::fabs(ball()->aimPoint.x - expected.x), 10.f) << "shifted to one side";
        expected.x = ball()->aimPoint.x;
    }
    EXPECT_NEAR((ball()->aimPoint - expected).Magnitude(), 0.f, 1e-3f);
    EXPECT_NEAR((end - expected).Magnitude(), 0.f, 1e-2f) << "the ball stands on its aim point at the end";
    EXPECT_NEAR(Time::time - t0, T, 2.f / 60.f) << "at 170 units a second along the ground";
    EXPECT_GT(midY, (start.y + expected.y) / 2 + TrajectoryManager::kLift)
        << "an arc, well above the straight line";

    EXPECT_EQ(ball()->isDunk, o.scores) << "a miss is live again at once; a score stays out of play";
    const double endAt = Time::time;
    Step(60 * 3);
    EXPECT_EQ(exits, o.scores ? 1 : 0);
    if (o.scores) {
        EXPECT_EQ(scorer, me);
        EXPECT_NEAR(exitAt - endAt, o.exitAfter, 1.f / 60.f + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ShotFlightTest,
                         ::testing::Values(Outcome{0, false, 0}, Outcome{1, true, 1.f}, Outcome{2, false, 0},
                                           Outcome{3, true, 2.f}));

TEST_F(ShotTest, TheTutorialsMeterWaitsAtThePerfectZoneAndScoresClean) {
    Actor* me = Me();
    Hold(me, {0, 0, 300});
    PressAndLift();
    ASSERT_TRUE(meter->IsShown());
    // What the tutorial's step 1 sets when it shows the meter.
    meter->isTutorial = meter->isInTutorial = true;
    meter->ClickAction();
    EXPECT_FALSE(meter->isClick) << "the tap waits until the marker stands in the perfect zone";
    for (int i = 0; i < 300 && !meter->isStop; ++i) Step();
    ASSERT_TRUE(meter->isStop);
    EXPECT_GT(meter->pos.x, (meter->pL + meter->pR) / 2.f);
    EXPECT_LE(meter->pos.x, meter->pR);
    EXPECT_FLOAT_EQ(Time::timeScale, ShotItem::kSlowScale);
    meter->pos.x = meter->rightX;  // wherever it stands, the tutorial's shot goes in
    meter->ClickAction();
    ASSERT_TRUE(meter->isClick);
    UntilReleased();
    EXPECT_EQ(ball()->aimPoint, (Vec3{0, 48, 485})) << "the clean score's aim";
}

}  // namespace
}  // namespace rr
