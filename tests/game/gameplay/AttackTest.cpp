// One attack under a scripted finger: the ball drops at the centre, the user's player runs to it,
// picks it up and carries it into the dunk area, which raises OnEnterDunkAction once; and the
// rules of the free and the held ball on the way.
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/HelpUtil.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr {
namespace {

using test::MatchTest;

TEST_F(MatchTest, TheUsersPlayerPicksUpTheBallAndCarriesItIntoTheDunkArea) {
    StartMatch(false);  // the tutorial's first step: the user's player alone on the court
    Actor* me = Me();
    int dunks = 0;
    Actor* dunker = nullptr;
    gm->OnEnterDunkAction.Add([&](Actor* a) {
        ++dunks;
        dunker = a;
    });
    // Finger down, then held up the screen: "run forward", toward the enemy's basket (+z).
    const int f = input->frame();
    input->At(f + 1, {InputEvent::PointerDown, Finger(0, 0).x, Finger(0, 0).y});
    for (int i = 2; i < 60 * 8; ++i) input->At(f + i, {InputEvent::PointerMove, Finger(0, 120).x, Finger(0, 120).y});
    bool held = false;
    for (int i = 0; i < 60 * 8 && dunks == 0; ++i) {
        Step();
        held = held || ball()->Catcher() == me;
    }
    EXPECT_TRUE(held) << "the user's player never picked the ball up";
    EXPECT_EQ(me->MoveType(), E_MoveType::Dunk) << "the holder's animation driver starts the dunk";
    ASSERT_EQ(dunks, 1);
    EXPECT_EQ(dunker, me);
    EXPECT_TRUE(ball()->isDunk);
    EXPECT_GT(ball()->transform()->position().z, HelpUtil::AimY);
    Step(30);
    EXPECT_EQ(dunks, 1) << "the dunk area was entered again while the dunk is on";
}

TEST_F(MatchTest, SteeringIsIgnoredOutsideAnAttackButLiftingStillStops) {
    StartMatch();
    Actor* me = Me();
    gm->SetState(GameManager::E_State::Half);
    const int f = input->frame();
    input->Drag(f + 1, Finger(0, 0), Finger(0, 150), 10);
    Step(8);
    EXPECT_FLOAT_EQ(me->bumpController->desiredSpeed, 0.f);
    Step(6);  // the finger lifted
    gm->SetState(GameManager::E_State::GAME);
    input->Drag(input->frame() + 1, Finger(0, 0), Finger(0, 150), 10);
    Step(8);
    EXPECT_GT(me->bumpController->desiredSpeed, 0.f);
    Step(6);  // the finger lifted
    EXPECT_FLOAT_EQ(me->bumpController->desiredSpeed, 0.f);
}

TEST_F(MatchTest, ADragInsideTheDeadZoneSteersNothing) {
    StartMatch();
    Actor* me = Me();
    const int f = input->frame();
    // 3 % of 720 pixels is 21.6: a drag of 20 stays inside.
    input->At(f + 1, {InputEvent::PointerDown, Finger(0, 0).x, Finger(0, 0).y});
    input->At(f + 2, {InputEvent::PointerMove, Finger(0, 20).x, Finger(0, 20).y});
    Step(4);
    EXPECT_FLOAT_EQ(me->bumpController->desiredSpeed, 0.f);
    input->At(input->frame() + 1, {InputEvent::PointerMove, Finger(0, 30).x, Finger(0, 30).y});
    Step(3);
    EXPECT_GT(me->bumpController->desiredSpeed, 0.f);
    ASSERT_NE(gm->dirObj, nullptr);
    EXPECT_TRUE(gm->dirObj->activeSelf()) << "the arrow shows the direction";
}

TEST_F(MatchTest, AKnockedPlayerNeverPicksTheBallUpAndTheDunkFlagBlocksEveryone) {
    StartMatch();
    Actor* me = Me();
    me->SetMoveType(E_MoveType::Bump);
    me->transform()->SetPosition({0, 0, 0});  // right under the falling ball
    Step(40);
    EXPECT_EQ(ball()->Catcher(), nullptr);
    ball()->Reset();
    ball()->isDunk = true;
    me->SetMoveType(E_MoveType::Runing);
    me->transform()->SetPosition({0, 0, 0});
    Step(40);
    EXPECT_EQ(ball()->Catcher(), nullptr);
}

TEST_F(MatchTest, TheBallKeepsItsSizeInTheHandThroughPickUpsAndDrops) {
    StartMatch();
    Actor* me = Me();
    for (int round = 0; round < 3; ++round) {
        ball()->SetCatcher(me);
        me->SetMoveType(E_MoveType::Hold);
        Step(2);
        ASSERT_TRUE(ball()->attached());
        EXPECT_NEAR(ball()->transform()->lossyScale().x, 1.f, 1e-4f) << "held, round " << round;
        ball()->DropBall(me);
        Step(2);
        EXPECT_NEAR(ball()->transform()->lossyScale().x, 1.f, 1e-4f) << "dropped, round " << round;
        me->SetMoveType(E_MoveType::Idle);
    }
}

TEST_F(MatchTest, TheBallComesBackIntoTheCourtOrLeavesItsHolder) {
    StartMatch();
    // Free at x = 181: moved 20 toward the origin, and given a speed of 20 toward it.
    ball()->transform()->SetPosition({181, 3, 0});
    ball()->Update();
    EXPECT_NEAR(ball()->transform()->position().x, 161, 0.5f);
    EXPECT_LT(ball()->body->velocity().x, -19.f);
    // Held at x = 181: taken from the holder, who stands.
    Actor* me = Me();
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    Step();
    // Past the side (the wall's trigger would knock him back on the next physics step: the
    // ball is checked on its own here).
    me->transform()->SetPosition({190, 0, 0});
    ball()->Update();
    EXPECT_EQ(ball()->Catcher(), nullptr);
    EXPECT_EQ(me->MoveType(), E_MoveType::Idle);
}

TEST_F(MatchTest, TheBallKeepsItsSizeThroughCatchesAndDrops) {
    StartMatch();
    Actor* me = Me();
    for (int i = 0; i < 3; ++i) {
        ball()->SetCatcher(me);
        me->SetMoveType(E_MoveType::Hold);
        Step();
        ASSERT_TRUE(ball()->attached());
        EXPECT_NEAR(ball()->transform()->lossyScale().x, 1.f, 1e-4f) << "in the hand, catch " << i + 1;
        ball()->DropBall(me);
        Step();
        EXPECT_NEAR(ball()->transform()->lossyScale().x, 1.f, 1e-4f) << "dropped, catch " << i + 1;
    }
}

}  // namespace
}  // namespace rr
