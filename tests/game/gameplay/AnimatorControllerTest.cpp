// The animation driver on the shipped tables: what a player plays and which move type he gets
// from his speed and the ball; the idle cheer; the pause after a score; the dunk sequence (its
// events in order, the time scale it sets and puts back, what it hands the ball and the actor);
// the shot turn; the dribble's bounce reaching the match's sound.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/data/CsvRecords.h"
#include "game/gameplay/AnimatorController.h"
#include "game/gameplay/FakeAnimationEvent.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/AudioManager.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr {
namespace {

using test::MatchTest;

class DriverTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        scene->Own<AnimationSystem>();
    }
    static Animator* AnimatorOf(Actor* a) { return a->animatorController->animator; }
    static std::string Playing(Actor* a) { return std::string(AnimatorOf(a)->currentStateName()); }
    const BasicRole& RoleOf(int id) const { return *CsvUtils::GetRole(id); }
    static bool Contains(const std::vector<int>& list, int v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    }
    // The number of a numbered state ("show03" -> 3), or -1 when `name` is not prefix + two digits.
    static int Number(const std::string& name, const std::string& prefix) {
        if (name.size() != prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0) return -1;
        return std::stoi(name.substr(prefix.size()));
    }
};

// --- speed and possession -> state ---------------------------------------------------------------

enum class Pace { Still, AtIdleSpeed, HalfSprint, AtSprint, PastSprint, Flat };

struct PaceCase {
    const char* name;
    bool holds;
    Pace pace;
    float yaw;  // degrees, 0 = +z
    const char* state;
    E_MoveType type;
    float animSpeed;
};

class PaceCases : public DriverTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceCases, SpeedAndTheBallChooseTheStateAndTheMoveType) {
    const PaceCase& c = GetParam();
    StartMatch();
    Actor* me = Me();
    const RoleAttri& attri = *me->roleAttri;
    const float S = attri.m_SprintSpeed, I = attri.m_IdleSpeed;
    const float v = c.pace == Pace::Still         ? 0.f
                    : c.pace == Pace::AtIdleSpeed ? I
                    : c.pace == Pace::HalfSprint  ? S * 0.5f
                    : c.pace == Pace::AtSprint    ? S
                    : c.pace == Pace::PastSprint  ? S + 1.f
                                                  : S + 60.f;
    me->SetMoveType(E_MoveType::Idle);
    if (c.holds) {
        ball()->SetCatcher(me);
        me->SetMoveType(E_MoveType::Hold);
    }
    me->transform()->SetRotation(Quat::Euler(0, c.yaw, 0));
    me->bumpController->speed = v;
    me->animatorController->Update();
    EXPECT_EQ(Playing(me), c.state);
    EXPECT_NEAR(AnimatorOf(me)->speed(), c.animSpeed, 1e-4f);
    EXPECT_EQ(me->MoveType(), c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, PaceCases,
    ::testing::Values(
        PaceCase{"StandingStill", false, Pace::Still, 0, "idle01", E_MoveType::Idle, 1.f},
        PaceCase{"AtTheIdleSpeedStillStands", false, Pace::AtIdleSpeed, 0, "idle01", E_MoveType::Idle, 1.f},
        // Lerp(0.5, 1.3, 0.5)
        PaceCase{"HalfTheSprintSpeedRunsAt09", false, Pace::HalfSprint, 0, "run01", E_MoveType::Runing, 0.9f},
        PaceCase{"AtTheSprintSpeedStillRuns", false, Pace::AtSprint, 0, "run01", E_MoveType::Runing, 1.3f},
        PaceCase{"PastTheSprintSpeedSprints", false, Pace::PastSprint, 0, "sprint01", E_MoveType::Sprinting,
                 1.3f},
        PaceCase{"AHolderStandingFacingAheadDribblesRight", true, Pace::Still, 0, "idleRightDribble01",
                 E_MoveType::Hold, 1.f},
        PaceCase{"AHolderStandingFacingRightDribblesLeft", true, Pace::Still, 100, "idleLeftDribble01",
                 E_MoveType::Hold, 1.f},
        PaceCase{"AHolderRunningFacingBackDribblesRight", true, Pace::HalfSprint, 200, "runRightDribble01",
                 E_MoveType::Hold, 1.3f},
        PaceCase{"AHolderNeverSprintsHoweverFast", true, Pace::Flat, 300, "runLeftDribble01",
                 E_MoveType::Hold, 1.3f},
        PaceCase{"TheHandChangesAtNinetyDegrees", true, Pace::HalfSprint, 90, "runLeftDribble01",
                 E_MoveType::Hold, 1.3f},
        PaceCase{"AndBackAtOneEighty", true, Pace::Still, 180, "idleRightDribble01", E_MoveType::Hold, 1.f}),
    [](const ::testing::TestParamInfo<PaceCase>& i) { return std::string(i.param.name); });

TEST_F(DriverTest, TheDribblingHandIsLookedAtOnlyEveryHalfSecond) {
    StartMatch();
    Actor* me = Me();
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    me->transform()->SetRotation(Quat::Euler(0, 0, 0));
    Step();
    ASSERT_EQ(Playing(me), "idleRightDribble01");
    // Turned, and told to keep facing so (the bump component turns him toward his desired way).
    me->transform()->SetRotation(Quat::Euler(0, 120, 0));
    me->bumpController->desiredDir = me->transform()->forward();
    Step(10);  // a sixth of a second: the hand is kept
    EXPECT_EQ(Playing(me), "idleRightDribble01");
    Step(30);
    EXPECT_EQ(Playing(me), "idleLeftDribble01");
}

TEST_F(DriverTest, StandingWithoutTheBallTurnsIntoACheerAfterTwoAndAHalfSeconds) {
    StartMatch();
    Actor* me = Me();
    Step(60 * 2);
    EXPECT_EQ(Playing(me), "idle01");
    Step(40);
    const int cheer = Number(Playing(me), "show");
    EXPECT_TRUE(Contains(RoleOf(gm->skinIdPlayer).cheerAct, cheer)) << Playing(me);
    EXPECT_EQ(me->MoveType(), E_MoveType::Idle);
    // Moving again starts the count afresh.
    me->bumpController->speed = me->roleAttri->m_SprintSpeed * 0.5f;
    me->animatorController->Update();
    EXPECT_EQ(Playing(me), "run01");
    EXPECT_FLOAT_EQ(me->animatorController->idleDuration, 0.f);
}

TEST_F(DriverTest, InThePauseTheScorersCheerOneCheerAndTheOthersAreDisappointed) {
    StartMatch();
    Actor* me = Me();
    Actor* enemy = FirstEnemy();
    gm->lastWinTeamType = E_TeamType::Player;
    gm->SetState(GameManager::E_State::Half);
    Step();
    const std::string cheer = Playing(me);
    EXPECT_TRUE(Contains(RoleOf(gm->skinIdPlayer).cheerAct, Number(cheer, "show"))) << cheer;
    EXPECT_EQ(me->MoveType(), E_MoveType::Win);
    EXPECT_EQ(Playing(enemy), "lose01");
    EXPECT_EQ(enemy->MoveType(), E_MoveType::Lose);
    // Past the idle cheer's 5 s of real time: the pause's cheer is chosen once.
    for (int i = 0; i < 60 * 7; ++i) {
        Step();
        ASSERT_EQ(Playing(me), cheer) << "frame " << i;
    }
    EXPECT_TRUE(enemy->animatorController->isPlayLose);
    // A flying player keeps flying through the pause.
    enemy->SetMoveType(E_MoveType::Fly);
    Step();
    EXPECT_EQ(enemy->MoveType(), E_MoveType::Fly);
    // The next attack chooses again.
    gm->SetState(GameManager::E_State::GAME);
    Step();
    EXPECT_EQ(me->animatorController->showNum, -1);
    EXPECT_FALSE(enemy->animatorController->isPlayLose);
}

TEST_F(DriverTest, WhileTheMatchIsStoppedEveryoneIdles) {
    StartMatch();
    Actor* me = Me();
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    gm->isStop = true;
    me->bumpController->speed = 100;
    me->animatorController->Update();
    EXPECT_EQ(Playing(me), "idle01");
    EXPECT_EQ(me->MoveType(), E_MoveType::Hold) << "the stop changes the picture, not the move type";
}

// --- the dunk -----------------------------------------------------------------------------------

TEST_F(DriverTest, TheDunkRaisesItsEventsInOrderAndStepsTheTimeScale) {
    // Titan's dunks are all five-step power dunks, which start at a time scale below 1.
    gm->skinIdPlayer = 8;
    StartMatch();
    Actor* me = Me();
    std::vector<std::string> events;
    float enterTime = 0, highTime = 0, exitTime = 0;
    gm->OnEnterDunkAction.Add([&](Actor* a) {
        events.push_back(a == me ? "enter" : "enter by another");
        enterTime = static_cast<float>(Time::time);
    });
    gm->OnHighestAction.Add([&](Actor* a) {
        events.push_back(a == me ? "highest" : "highest by another");
        highTime = static_cast<float>(Time::time);
        EXPECT_EQ(me->MoveType(), E_MoveType::Dunk);
        EXPECT_EQ(ball()->Catcher(), me) << "the ball is still in his hands at the top";
    });
    gm->OnExitDunkAction.Add([&](Actor* a) {
        events.push_back(a == me ? "exit" : "exit by another");
        exitTime = static_cast<float>(Time::time);
        EXPECT_EQ(ball()->Catcher(), nullptr) << "released through the hoop before the score";
        EXPECT_TRUE(me->GetComponent<SphereCollider>()->enabled());
    });
    // The holder just short of the dunk area, carried in by a held finger.
    me->transform()->SetPositionAndRotation({10, 0, HelpUtil::AimY - 12}, Quat::Identity());
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    const int f = input->frame();
    input->At(f + 1, {InputEvent::PointerDown, Finger(0, 0).x, Finger(0, 0).y});
    for (int i = 2; i < 60 * 5; ++i)
        input->At(f + i, {InputEvent::PointerMove, Finger(0, 120).x, Finger(0, 120).y});

    std::vector<float> scales;
    for (int i = 0; i < 60 * 5 && (events.empty() || events.back() != "exit"); ++i) {
        Step();
        if (scales.empty() || scales.back() != Time::timeScale) scales.push_back(Time::timeScale);
        if (me->MoveType() == E_MoveType::Dunk) {
            EXPECT_FALSE(me->GetComponent<SphereCollider>()->enabled());
            EXPECT_EQ(Playing(me), CharacterStates::Numbered("dunk", me->dunkId));
        }
    }
    ASSERT_EQ(events, (std::vector<std::string>{"enter", "highest", "exit"}));
    const Dunk& row = *CsvUtils::GetDunk(me->dunkId);
    EXPECT_TRUE(Contains(RoleOf(8).dunkAct, me->dunkId));
    EXPECT_EQ(me->basketId, row.basketActID);
    EXPECT_FLOAT_EQ(row.dunkLensSpeed[0], 0.9f);
    // The driver's steps: the row's first slow motion at the start, back to 1 at the end (the
    // dunk camera's stretches and the high point's moment come in between).
    ASSERT_GE(scales.size(), 3u);
    EXPECT_FLOAT_EQ(scales[0], 1.f);
    EXPECT_FLOAT_EQ(scales[1], row.dunkLensSpeed[0]);
    EXPECT_FLOAT_EQ(scales.back(), 1.f);
    // Game time from the start to the top and to the end: the row's frames, within two frames.
    const float frames = 2.f / 60.f;
    EXPECT_NEAR(highTime - enterTime, static_cast<float>(row.touchFrame[0]) / 30.f, frames);
    EXPECT_NEAR(exitTime - enterTime, static_cast<float>(row.dunkActFrame) / 30.f, frames);
    EXPECT_TRUE(me->animatorController->isBasketStart);
    EXPECT_EQ(me->MoveType(), E_MoveType::Idle);
    EXPECT_FALSE(ball()->attached()) << "free to fall";
    EXPECT_FALSE(ball()->body->isKinematic());
    Step(30);
    EXPECT_EQ(ball()->Catcher(), nullptr) << "nobody takes it while the attack is over";
}

TEST_F(DriverTest, AHeldBallKeepsItsSizeInTheHand) {
    StartMatch();
    Actor* me = Me();
    const Vec3 free = ball()->transform()->lossyScale();
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    Step();
    ASSERT_TRUE(ball()->attached());
    const Vec3 held = ball()->transform()->lossyScale();
    EXPECT_NEAR(held.x, free.x, 1e-3f) << "the clips put a ball of radius 3 over the rim";
    EXPECT_NEAR(held.y, free.y, 1e-3f);
}

// --- the shot turn ------------------------------------------------------------------------------

struct ShotCase {
    const char* name;
    float yawFromBasket;  // the shooter's facing, degrees to the right of the basket line
    const char* state;
    int curveInSet;  // -1: no placement curve (he stays)
};

class ShotTurnCases : public DriverTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotTurnCases, TheTurnPicksItsClipAndCurveTurnsToTheBasketAndEndsIdle) {
    const ShotCase& c = GetParam();
    StartMatch();
    Actor* me = Me();
    const Vec3 start{30, 0, 250};
    const Vec3 toBasket = (HelpUtil::defPlayerPos - start).Normalized();
    const float basketYaw = std::atan2(toBasket.x, toBasket.z) * 57.2957795f;
    // Facing `yawFromBasket` to the right of the basket: the basket is to his left by as much.
    me->transform()->SetPositionAndRotation(start, Quat::Euler(0, basketYaw + c.yawFromBasket, 0));
    me->animatorController->StartShot();
    Step();
    EXPECT_EQ(me->MoveType(), E_MoveType::Shot);
    EXPECT_EQ(Playing(me), c.state);
    const int set = AnimatorController::shotArry[static_cast<size_t>(gm->skinIdPlayer)];
    if (c.curveInSet >= 0) {
        EXPECT_EQ(me->animatorController->shotNum, set * 3 + c.curveInSet);
    }
    Step(60 * 2 + 2);
    const Vec3 end = me->transform()->position();
    EXPECT_GT(Vec3::Dot(me->transform()->forward(), toBasket), 0.999f) << "facing the basket";
    if (c.curveInSet < 0) {
        EXPECT_LT(Vec3::Distance(end, start), 1e-3f) << "a jump shot where he stands";
    } else {
        EXPECT_LT(Vec3::Dot(end - start, toBasket), -1.f) << "a fade-away ends further from the basket";
    }
    EXPECT_EQ(me->MoveType(), E_MoveType::Shot) << "held for a second after the slide";
    Step(65);
    EXPECT_EQ(me->MoveType(), E_MoveType::Idle);
}

class DunkInShotTurnCases : public DriverTest, public ::testing::WithParamInterface<int> {};

TEST_P(DunkInShotTurnCases, AMissedShotCarriedBackIntoTheDunkAreaDunksToTheScore) {
    // The shot missed and fell back to him while his turn still runs (GetParam() frames into it:
    // in the slide, then in the second he holds the aim).
    StartMatch();
    Actor* me = Me();
    me->transform()->SetPositionAndRotation({0, 0, 250}, Quat::Identity());
    me->animatorController->StartShot();
    Step(GetParam());
    ASSERT_EQ(me->MoveType(), E_MoveType::Shot);
    int scores = 0;
    gm->OnExitDunkAction.Add([&](Actor* a) { scores += a == me; });
    me->transform()->SetPosition({0, 0, HelpUtil::AimY + 20});
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    Step(2);
    ASSERT_EQ(me->MoveType(), E_MoveType::Dunk);
    for (int i = 0; i < 60 * 6 && scores == 0; ++i) {
        ASSERT_EQ(me->MoveType(), E_MoveType::Dunk) << "the shot turn's end cut the dunk short, frame " << i;
        Step();
    }
    EXPECT_EQ(scores, 1);
}

INSTANTIATE_TEST_SUITE_P(Driver, DunkInShotTurnCases, ::testing::Values(30, 60 * 2 + 20));

INSTANTIATE_TEST_SUITE_P(
    Driver, ShotTurnCases,
    ::testing::Values(ShotCase{"FacingWithin69DegreesJumpsInPlace", 69, "tiaotou", -1},
                      ShotCase{"BasketToTheRightFadesTurningRight", -100, "houyangyou", 0},
                      ShotCase{"BasketToTheLeftFadesTurningLeft", 100, "houyangzuo", 1},
                      ShotCase{"BasketBehindFadesTurningBack", 160, "houyang", 2}),
    [](const ::testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

// --- the dribble's bounce -----------------------------------------------------------------------

TEST_F(DriverTest, TheDribbleBouncePlaysThroughTheMatchReceiverAndNotOnAMenuModel) {
    AudioEngine::Install(AudioEngine::Create(AudioEngine::Kind::Silent));
    GameObject* host = GameObject::Create("AudioManager");
    auto* audio = host->AddComponent<AudioManager>();
    auto* bounce = GameObject::Create("dribble", host->transform())->AddComponent<AudioSource>();
    bounce->SetClip(AudioClip::FromFloat("dribble", std::vector<float>(44100), 1, 44100));
    audio->soundIds.push_back(SoundIds::Game_dribble);
    audio->audioSources.push_back(bounce);

    StartMatch();
    Actor* me = Me();
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    Step(3);
    EXPECT_FALSE(bounce->isPlaying()) << "the ball has not met the floor yet";
    Step(30);  // past 0.45 of the standing dribble
    EXPECT_TRUE(bounce->isPlaying());

    // A menu's model of the same role plays the same shared clip and hears the same event.
    bounce->Stop();
    GameObject* model = CharacterTemplates::Instantiate(gm->skinIdPlayer);
    auto* menuAnimator = model->GetComponentInChildren<Animator>();
    menuAnimator->gameObject()->AddComponent<FakeAnimationEvent>();
    gm->HideAllActor();
    menuAnimator->Play("idleRightDribble01");
    Step(40);
    EXPECT_FALSE(bounce->isPlaying());
    AudioEngine::Install(nullptr);
}

}  // namespace
}  // namespace rr
