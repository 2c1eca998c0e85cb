// The AI's states, each in a small fixed situation: who stands where, who holds the ball, and
// the direction the state gives; the situation that picks a state; the court's edge; the timers.
#include <functional>

#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/TableCheck.h"
#include "game/gameplay/ai/AttackDodge.h"
#include "game/gameplay/ai/AttackOrbit.h"
#include "game/gameplay/ai/DefendHolder.h"
#include "game/gameplay/ai/DefendShot.h"
#include "game/gameplay/ai/GoAndDodge.h"
#include "tests/game/gameplay/AIFixture.h"

namespace rr {
namespace {

using test::AITest;

// Asks single AI states for a direction on a court arranged by hand, and checks how states are
// picked, clamped, reset and timed. One match of three against two is started before a test; the
// steering cases then move actors and ball directly and call a state's GetDirection without
// running a frame, so nothing drifts between arranging and asking. Actors and their state objects
// are shared by the cases of a test, so places and decision times are put back before a case is
// asked. The reset and timer tests do run frames, because they depend on game time or on what the
// controller hands to the bump controller.
class AIStateTest : public AITest {
protected:
    // This line-up fixes the slots the tests may use: Player(1) to Player(3), with the user in
    // slot 1, and Enemy(1) and Enemy(2).
    void SetUp() override {
        AITest::SetUp();
        // The user, two computer teammates, two enemies.
        StartTeams(3, 2, 1);
    }

public:
    // Everyone far from the middle of the court and from each other; the ball free at the centre.
    void Park() {
        // One spot per actor of the 3 + 2 line-up, in list order: the players, then the enemies. A
        // larger line-up needs more spots, since the loop below indexes this array by actor. The
        // closest two are 160 apart, well beyond the 50 and 70.7 check distances used in the
        // cases, so an actor a case doesn't move stays out of its result.
        const Vec3 spots[] = {{-160, 0, -480}, {-160, 0, 480}, {160, 0, -480}, {160, 0, 480}, {0, 0, -480}};
        for (size_t i = 0; i < gm->actorList.size(); ++i) Put(gm->actorList[i], spots[i], {0, 0, 1});
        ball()->SetCatcher(nullptr);
        ball()->transform()->SetPosition({0, 3, 0});
    }
    static void Put(Actor* a, const Vec3& at, const Vec3& facing) {
        a->transform()->SetPositionAndRotation(at, Quat::LookRotation(facing, Vec3::Up()));
    }
    // Must stay public: the case lambdas call it through an AIStateTest reference, and C++ refuses
    // protected access through a base reference from the derived class that TEST_F makes.
    void Hold(Actor* holder, const Vec3& ballAt) {
        ball()->transform()->SetPosition(ballAt);
        ball()->SetCatcher(holder);  // no frame runs: the ball stays where it was put
    }
};

// One row of the steering table. The setup runs on a parked court, so it places just the actors
// that matter and sets the state fields its numbers rely on.
struct StateCase {
    const char* name;
    StateID id;
    // Arranges the court and answers the actor whose state is asked.
    std::function<Actor*(AIStateTest&)> setup;
    // Court directions are flat: x is world x and y is world z, so {0, 1} runs toward +z.
    Vec2 expected;
};

// Works through the table on one match. Park restores places and the ball but not the states'
// tuning fields, so a distance or radius written by one case is still there for a later case on
// the same actor and state.
TEST_F(AIStateTest, EachStateSteersAsItsSituationSays) {
    auto* t = this;
    const StateCase cases[] = {
        {"ToBall: straight at the ball, halved by the empty separation",
         StateID::ToBall,
         [](AIStateTest& t) {
             // The ball is 100 away along +z, giving (0, 1); averaged with a separation of (0, 0)
             // that is (0, 0.5).
             t.Put(t.Player(2), {0, 0, -100}, {0, 0, 1});
             return t.Player(2);
         },
         {0, 0.5f}},
        {"ToBall: a teammate 10 to the right pushes left",
         StateID::ToBall,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, -100}, {0, 0, 1});
             // The push away is (-1, 0), and its average with (0, 1) toward the ball is (-0.5,
             // 0.5). The next case expects the same result at 14.1, so the push does not fade with
             // distance.
             t.Put(t.Player(3), {10, 0, -100}, {0, 0, 1});
             return t.Player(2);
         },
         {-0.5f, 0.5f}},
        {"ToBall: a teammate 14.1 away still pushes",
         StateID::ToBall,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, -100}, {0, 0, 1});
             // 14.1 squared is 198.81 and 14.2 squared is 201.64: this case and the next one
             // bracket the cut-off from both sides.
             t.Put(t.Player(3), {14.1f, 0, -100}, {0, 0, 1});
             return t.Player(2);
         },
         {-0.5f, 0.5f}},
        {"ToBall: a teammate 14.2 away is ignored",
         StateID::ToBall,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, -100}, {0, 0, 1});
             t.Put(t.Player(3), {14.2f, 0, -100}, {0, 0, 1});
             return t.Player(2);
         },
         {0, 0.5f}},
        {"AttackBumpNearest: at the opponent nearest the ball, not the nearest to him",
         StateID::AttackBumpNearest,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, -100}, {0, 0, 1});
             // Enemy 1 is 14.1 from the ball but 116.6 from the player; enemy 2 is only 56.6 from
             // the player but 114 from the ball. The expected value is (60, 100) / 116.6, halved.
             t.Put(t.Enemy(1), {60, 0, 0}, {0, 0, -1});
             t.Put(t.Enemy(2), {-40, 0, -60}, {0, 0, -1});
             Ball::Instance->transform()->SetPosition({50, 3, 10});
             return t.Player(2);
         },
         {0.2572f, 0.4287f}},
        {"AttackDodge: open court, straight up toward the far basket",
         StateID::AttackDodge,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {10, 0, 0}, {0, 0, 1});
             t.Hold(t.Player(2), {10, 3, 0});
             // This field holds a squared distance, hence 50 * 50. Writing it here keeps the case
             // independent of the value the state was set up with.
             static_cast<AttackDodge*>(State(t.Player(2), StateID::AttackDodge))->distance = 50 * 50;
             return t.Player(2);
         },
         {0, 1}},
        {"AttackDodge: open court wide of the dunk area, toward the centre line's end",
         StateID::AttackDodge,
         [](AIStateTest& t) {
             // The aim is (0, 480): (-100, 480) divided by its length 490.3 gives (-0.2039,
             // 0.9790).
             t.Put(t.Player(2), {100, 0, 0}, {0, 0, 1});
             t.Hold(t.Player(2), {100, 3, 0});
             static_cast<AttackDodge*>(State(t.Player(2), StateID::AttackDodge))->distance = 50 * 50;
             return t.Player(2);
         },
         {-0.2039f, 0.9790f}},
        {"AttackDodge: away from an opponent within the check distance",
         StateID::AttackDodge,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {10, 0, 0}, {0, 0, 1});
             // 30 away, and 900 is below 2500, so dodging wins over the run to the basket and he
             // turns straight back.
             t.Put(t.Enemy(1), {10, 0, 30}, {0, 0, -1});
             t.Hold(t.Player(2), {10, 3, 0});
             static_cast<AttackDodge*>(State(t.Player(2), StateID::AttackDodge))->distance = 50 * 50;
             return t.Player(2);
         },
         {0, -1}},
        {"AttackDodge: an enemy attacks toward -z",
         StateID::AttackDodge,
         [](AIStateTest& t) {
             t.Put(t.Enemy(1), {-10, 0, 0}, {0, 0, -1});
             t.Hold(t.Enemy(1), {-10, 3, 0});
             static_cast<AttackDodge*>(State(t.Enemy(1), StateID::AttackDodge))->distance = 50 * 50;
             return t.Enemy(1);
         },
         {0, -1}},
        {"GoAndDodge: open court, to the user's own player",
         StateID::GoAndDodge,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {100, 0, 0}, {0, 0, 1});
             // The user stands 200 away toward -z, against this team's direction of attack, so the
             // result can't be mistaken for a run at the basket.
             t.Put(t.Player(1), {100, 0, -200}, {0, 0, 1});
             static_cast<GoAndDodge*>(State(t.Player(2), StateID::GoAndDodge))->distance = 2 * 50 * 50;
             return t.Player(2);
         },
         {0, -1}},
        {"GoAndDodge: away from an opponent within twice the squared check distance",
         StateID::GoAndDodge,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {100, 0, 0}, {0, 0, 1});
             t.Put(t.Player(1), {100, 0, -200}, {0, 0, 1});
             t.Put(t.Enemy(1), {160, 0, 0}, {0, 0, -1});  // 60: beyond 50, within 70.7
             static_cast<GoAndDodge*>(State(t.Player(2), StateID::GoAndDodge))->distance = 2 * 50 * 50;
             return t.Player(2);
         },
         {-1, 0}},
        {"AttackShot: wide of the dunk area, toward the end of the centre line",
         StateID::AttackShot,
         [](AIStateTest& t) {
             // At x = -50 he counts as wide and aims at (0, 480): (50, 380) / 383.3 gives (0.1305,
             // 0.9914). At x = 20, in the next case, the run is straight.
             t.Put(t.Player(2), {-50, 0, 100}, {0, 0, 1});
             return t.Player(2);
         },
         {0.1305f, 0.9914f}},
        {"AttackShot: an enemy inside the dunk area's width runs straight down",
         StateID::AttackShot,
         [](AIStateTest& t) {
             t.Put(t.Enemy(1), {20, 0, 0}, {0, 0, -1});
             return t.Enemy(1);
         },
         {0, -1}},
        {"AttackOrbit: charges an opponent close behind him",
         StateID::AttackOrbit,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, 0}, {0, 0, 1});
             t.Put(t.Enemy(1), {0, 0, -40}, {0, 0, 1});  // 10 from the point 30 behind
             t.Put(t.Player(3), {0, 0, 100}, {0, 0, 1});
             t.Hold(t.Player(3), {0, 3, 100});
             return t.Player(2);
         },
         {0, -1}},
        {"AttackOrbit: runs at the ball while it is far",
         StateID::AttackOrbit,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, 0}, {0, 0, 1});
             // The holder faces +x, yet the answer is straight at the ball: his facing has no say
             // while the ball is far.
             t.Put(t.Player(3), {0, 0, 100}, {1, 0, 0});
             t.Hold(t.Player(3), {0, 3, 100});
             return t.Player(2);
         },
         {0, 1}},
        {"AttackOrbit: close to the ball, ahead along the holder's way",
         StateID::AttackOrbit,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, 0}, {0, 0, 1});
             t.Put(t.Player(3), {-30, 0, 0}, {1, 0, 0});
             // The point 30 behind the player is (0, -30), so the ball is 15 from it, within the
             // radius of 22 set below. The expected diagonal combines the holder's +x facing with
             // the -z direction to the ball, in equal parts.
             t.Hold(t.Player(3), {0, 3, -15});  // 15 from the point behind him
             static_cast<AttackOrbit*>(State(t.Player(2), StateID::AttackOrbit))->radius = 22;
             return t.Player(2);
         },
         {0.7071f, -0.7071f}},
        {"DefendHolder: from afar, to the point 25 in front of the holder",
         StateID::DefendHolder,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {30, 0, -100}, {0, 0, 1});
             // He faces -z, so the point in front of him is (30, 75), straight up the court from
             // the player at x = 30.
             t.Put(t.Enemy(1), {30, 0, 100}, {0, 0, -1});
             t.Hold(t.Enemy(1), {30, 3, 100});
             static_cast<DefendHolder*>(State(t.Player(2), StateID::DefendHolder))->radius = 30;
             return t.Player(2);
         },
         {0, 0.5f}},
        {"DefendHolder: close by, alongside the holder",
         StateID::DefendHolder,
         [](AIStateTest& t) {
             // 10 from the holder and 26.9 from the point in front of him, both under the radius
             // of 30. The result is the holder's own facing, -z, at half strength.
             t.Put(t.Player(2), {40, 0, 100}, {0, 0, 1});
             t.Put(t.Enemy(1), {30, 0, 100}, {0, 0, -1});
             t.Hold(t.Enemy(1), {30, 3, 100});
             static_cast<DefendHolder*>(State(t.Player(2), StateID::DefendHolder))->radius = 30;
             return t.Player(2);
         },
         {0, -0.5f}},
        {"DefendShot: near his own baseline he goes for the ball",
         StateID::DefendShot,
         [](AIStateTest& t) {
             // -300 lies behind that limit, so he heads for the ball: (100, 100) normalised is
             // (0.7071, 0.7071).
             t.Put(t.Player(2), {0, 0, -300}, {0, 0, 1});  // limit 250 - 510 = -260
             t.Put(t.Enemy(1), {100, 0, -200}, {0, 0, -1});
             t.Hold(t.Enemy(1), {100, 3, -200});
             auto* s = static_cast<DefendShot*>(State(t.Player(2), StateID::DefendShot));
             s->m_TouchDownOffset = 250, s->m_BallOffset = 50;
             return t.Player(2);
         },
         {0.7071f, 0.7071f}},
        {"DefendShot: between the ball and his baseline he keeps his way up or down",
         StateID::DefendShot,
         [](AIStateTest& t) {
             t.Put(t.Player(2), {0, 0, 0}, {0, 0, 1});
             t.Put(t.Enemy(1), {0, 0, 200}, {0, 0, -1});
             t.Hold(t.Enemy(1), {0, 3, 200});
             auto* s = static_cast<DefendShot*>(State(t.Player(2), StateID::DefendShot));
             // The planted dir shows which part survives: y stays 0.3, while x becomes 0 because
             // the ball is straight ahead of him.
             s->m_TouchDownOffset = 250, s->m_BallOffset = 50, s->dir = {0.4f, 0.3f};
             return t.Player(2);
         },
         {0, 0.3f}},
        {"DefendShot: ahead of the ball he runs back",
         StateID::DefendShot,
         [](AIStateTest& t) {
             // The way to the ball is (100, -100), normalised (0.7071, -0.7071). The x part is
             // kept and y is replaced by a full -1, so the result is longer than 1.
             t.Put(t.Player(2), {0, 0, 100}, {0, 0, 1});
             t.Put(t.Enemy(1), {100, 0, 0}, {0, 0, -1});
             t.Hold(t.Enemy(1), {100, 3, 0});
             auto* s = static_cast<DefendShot*>(State(t.Player(2), StateID::DefendShot));
             s->m_TouchDownOffset = 250, s->m_BallOffset = 50;
             return t.Player(2);
         },
         {0.7071f, -1}},
        {"DefendShot: an enemy runs back toward +z",
         StateID::DefendShot,
         [](AIStateTest& t) {
             // The previous case turned round for the other team: x comes from the way to the ball
             // at (-100, 0), and y is a full +1 toward his own end.
             t.Put(t.Enemy(1), {0, 0, -100}, {0, 0, -1});
             t.Put(t.Player(2), {-100, 0, 0}, {0, 0, 1});
             t.Hold(t.Player(2), {-100, 3, 0});
             auto* s = static_cast<DefendShot*>(State(t.Enemy(1), StateID::DefendShot));
             s->m_TouchDownOffset = 250, s->m_BallOffset = 50;
             return t.Enemy(1);
         },
         {-0.7071f, 1}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Park();
        Actor* a = c.setup(*t);
        FSMState* s = State(a, c.id);
        ASSERT_NE(s, nullptr);
        // No frame runs between cases, so game time stands still. Several cases ask the same state
        // of the same actor, which could otherwise repeat the decision it made for an earlier one.
        s->lastTime = 0;  // a fresh decision
        const Vec2 d = s->GetDirection();
        // The expected values are rounded to four decimals, so the tolerance has to be wider than
        // that rounding.
        EXPECT_NEAR(d.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-3f);
    }
}

TEST_F(AIStateTest, TheSituationPicksTheLineUpsStateForIt) {
    // Four different numbers, so the state returned shows which slot was read. A Player without
    // the ball while Enmey has it reads slot 2, which holds 3, DefendHolder. The rows come in
    // pairs because both teams must read the slots alike.
    const std::array<int, 4> group{1, 2, 3, 4};  // holding, a teammate holds, an opponent holds, free
    struct Case {
        E_TeamType team, ballTeam;
        bool isCatch;
        StateID expected;
    } cases[] = {
        {E_TeamType::Player, E_TeamType::None, false, StateID::DefendShot},
        {E_TeamType::Enmey, E_TeamType::None, false, StateID::DefendShot},
        {E_TeamType::Player, E_TeamType::Enmey, false, StateID::DefendHolder},
        {E_TeamType::Enmey, E_TeamType::Player, false, StateID::DefendHolder},
        {E_TeamType::Player, E_TeamType::Player, true, StateID::AttackDodge},
        {E_TeamType::Enmey, E_TeamType::Enmey, true, StateID::AttackDodge},
        {E_TeamType::Player, E_TeamType::Player, false, StateID::AttackShot},
        {E_TeamType::Enmey, E_TeamType::Enmey, false, StateID::AttackShot},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSMState::GetStateID(c.team, c.ballTeam, c.isCatch, group), c.expected)
            << "team " << static_cast<int>(c.team) << ", ball " << static_cast<int>(c.ballTeam) << ", catch "
            << c.isCatch;
}

TEST_F(AIStateTest, EveryStateALineUpMayNameIsMadeForEachComputerPlayer) {
    for (Actor* a : {Player(2), Player(3), Enemy(1), Enemy(2)}) {
        SCOPED_TRACE(a->gameObject()->name());
        ASSERT_NE(AI(a), nullptr);
        // Ids run from 1 to the highest one the table check lets a line-up name, so raising that
        // limit requires a state for the new id here.
        for (int id = 1; id <= TableCheck::kMaxAiState; ++id) {
            FSMState* s = State(a, static_cast<StateID>(id));
            ASSERT_NE(s, nullptr) << ToString(static_cast<StateID>(id));
            EXPECT_EQ(s->ID(), static_cast<StateID>(id));
            EXPECT_EQ(s->actor, a);
        }
        // Find answers null for an id without a state. The loop above demands a state for its
        // whole range, so AttackPatrol must lie outside it.
        EXPECT_EQ(State(a, StateID::AttackPatrol), nullptr);
    }
    // AI is a dynamic_cast and gives null for his controller, so State, which dereferences that
    // result, must not be called for him.
    EXPECT_EQ(AI(Player(1)), nullptr) << "the user's own player steers by touch";
}

// Across and along are limited separately. A part past its limit becomes a full 1 or -1 back
// inward, whatever it was, and the other part is left alone. The result isn't normalised: the
// corner case gives (-1, 1).
TEST_F(AIStateTest, TheClampTurnsARunThatWouldLeaveTheCourtBackInside) {
    struct Case {
        Vec3 at;
        Vec2 dir, expected;
    } cases[] = {
        {{170, 0, 0}, {0.5f, 0.2f}, {-1, 0.2f}},  // past 165 across
        {{-170, 0, 0}, {-0.5f, 0.2f}, {1, 0.2f}},
        {{0, 0, 500}, {0.3f, 0.6f}, {0.3f, -1}},  // past 495 along
        {{0, 0, -500}, {0.3f, -0.6f}, {0.3f, 1}},
        {{170, 0, -500}, {0.7f, -0.7f}, {-1, 1}},     // a corner: both
        {{164, 0, 494}, {0.5f, 0.5f}, {0.5f, 0.5f}},  // one step short of both limits: as it was
        {{170, 0, 0}, {-0.5f, 0.2f}, {-1, 0.2f}},     // already heading back in: all the way back
    };
    for (const Case& c : cases) {
        const Vec2 d = AIDirection::ClampDirectionInPitch(c.at, c.dir);
        EXPECT_FLOAT_EQ(d.x, c.expected.x) << "at " << c.at.x << ", " << c.at.z;
        EXPECT_FLOAT_EQ(d.y, c.expected.y) << "at " << c.at.x << ", " << c.at.z;
    }
}

TEST_F(AIStateTest, AnAttackResetMakesEveryStateDecideAfresh) {
    Step(30);
    Actor* a = Player(2);
    // A time far beyond the 30 frames played, so the 0 expected below can only come from the
    // reset. The loop covers the states he is not in as well, since a stale time there would
    // surface when he next switches.
    for (auto& [id, s] : AI(a)->fsm.States) s->lastTime = 1e6f;
    gm->ResetGame();
    for (auto& [id, s] : AI(a)->fsm.States) EXPECT_EQ(s->lastTime, 0.f) << ToString(id);
}

TEST_F(AIStateTest, TheReDecisionTimeHoldsADecisionWhileTheBallMoves) {
    // Everyone stands (the bump step is suspended) while the AI still decides every frame; the
    // ball jumps to a new place every few frames. A ToBall player with a re-decision time of 1 s
    // turns to it at most once a second.
    Actor* a = Player(2);
    // 6 is ToBall. Naming it for all four situations keeps him in that state whoever has the ball.
    a->aiGroup = {6, 6, 6, 6};
    State(a, StateID::ToBall)->disTime = 1.f;
    gm->isStop = true;
    // A kinematic body isn't moved by gravity or collisions, so the ball stays where the loop puts
    // it.
    ball()->body->SetKinematic(true);
    std::vector<int> changes;
    Vec3 last = a->bumpController->desiredDir;
    for (int f = 0; f < 200; ++f) {
        // The integer division makes the ball jump once in 5 frames, 0.9 radians round a circle of
        // radius 120. Frames 0 to 4 have it at (120, 0), frames 5 to 9 at about (74.6, 94.0). A
        // player deciding anew would therefore turn about every 5 frames.
        const float t = static_cast<float>(f / 5) * 0.9f;
        ball()->transform()->SetPosition({std::cos(t) * 120, 3, std::sin(t) * 120});
        Step();
        const Vec3 d = a->bumpController->desiredDir;
        // He stands still, so a changed direction means a new decision, and the frame is noted.
        if (d != last) changes.push_back(f);
        last = d;
    }
    ASSERT_GE(changes.size(), 3u) << "the decision was never renewed";
    // 200 frames at 60 a second are 3.3 seconds. With changes at least 60 frames apart, four fit
    // at most, for example at frames 0, 60, 120 and 180.
    EXPECT_LE(changes.size(), 4u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 1], 60) << "change " << i;
}

}  // namespace
}  // namespace rr
