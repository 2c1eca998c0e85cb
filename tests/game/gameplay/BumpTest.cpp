// Collisions between players: who wins by move type and facing, what the loser and the winner
// become, the user's steal and charge, the counts saved on the way; walls; turning and moving.
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/AnimatorController.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/Wall.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr {
namespace {

using test::MatchTest;

class BumpTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        StartMatch();
        me = Me();
        enemy = FirstEnemy();
        ASSERT_TRUE(me && enemy);
    }
    // Puts an actor at `at` facing `yaw` degrees (0 = +z) in a move type, running at `speed`.
    // Two players meet when their centres come within one radius plus a step's run: the enemy is
    // placed just inside that, as in play (closer, the hit point would lie behind him).
    static void Place(Actor* a, Vec3 at, float yaw, E_MoveType type, float speed) {
        a->SetMoveType(type);
        a->transform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
        a->bumpController->speed = speed;
        a->bumpController->desiredSpeed = speed;
        a->bumpController->desiredDir = a->transform()->forward();
        a->bumpController->canBump = true;
    }
    void Collide() { me->bumpController->CollisionTest(Time::fixedDeltaTime); }
    static constexpr float kContact = 9.8f;  // radius 9 (3 at the display scale 3), a step 1.2 at 60
    Actor* me = nullptr;
    Actor* enemy = nullptr;
};

struct BumpCase {
    const char* name;
    E_MoveType mine;
    float myYaw;  // 0: facing the enemy (who stands at +z)
    E_MoveType theirs;
    float theirYaw;  // 180: facing me
    E_MoveType myAfter, theirAfter;
    bool enemyHoldsBall;
    bool stealCounted, flyCounted;
};

class BumpCases : public BumpTest, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(BumpCases, TheStrongerFacingMoveTypeWins) {
    const BumpCase& c = GetParam();
    Place(me, {0, 0, 0}, c.myYaw, c.mine, 60);
    Place(enemy, {0, 0, kContact}, c.theirYaw, c.theirs, 60);
    if (c.enemyHoldsBall) {
        ball()->SetCatcher(enemy);
        enemy->SetMoveType(E_MoveType::Hold);
    }
    const int steals = LocalDataManager::GetLocalData(LocalDataType::Steal, 0);
    const int flies = LocalDataManager::GetLocalData(LocalDataType::Bump, 0);
    Collide();
    EXPECT_EQ(me->MoveType(), c.myAfter) << c.name << ": the user's player became " << ToString(me->MoveType());
    EXPECT_EQ(enemy->MoveType(), c.theirAfter) << c.name << ": the enemy became " << ToString(enemy->MoveType());
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Steal, 0) - steals, c.stealCounted ? 1 : 0) << c.name;
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Bump, 0) - flies, c.flyCounted ? 1 : 0) << c.name;
    if (c.stealCounted) {
        EXPECT_EQ(ball()->Catcher(), me) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, BumpCases,
    ::testing::Values(
        // The user's sprint into the front of a computer holder takes the ball; the holder flies.
        BumpCase{"steal", E_MoveType::Sprinting, 0, E_MoveType::Hold, 180, E_MoveType::Hold, E_MoveType::Fly, true,
                 true, true},
        // Hit from behind: the user's player is knocked back whatever the types (the runner who
        // hit him still loses to his sprint, and flies).
        BumpCase{"from behind", E_MoveType::Sprinting, 180, E_MoveType::Runing, 180, E_MoveType::Bump,
                 E_MoveType::Fly, false, false, true},
        // An idle player loses against a moving one that faces him.
        BumpCase{"idle loses", E_MoveType::Idle, 0, E_MoveType::Runing, 180, E_MoveType::Bump, E_MoveType::Bump,
                 false, false, false},
        // Both running: a push, both knocked back.
        BumpCase{"push", E_MoveType::Runing, 0, E_MoveType::Runing, 180, E_MoveType::Bump, E_MoveType::Bump, false,
                 false, false},
        // Both charging: the user burns and sprints on, the computer player flies (counted).
        BumpCase{"charge", E_MoveType::Sprinting, 0, E_MoveType::Sprinting, 180, E_MoveType::Sprinting,
                 E_MoveType::Fly, false, false, true},
        // The user's sprint against a runner without the ball: he burns, the runner flies.
        BumpCase{"win without ball", E_MoveType::Sprinting, 0, E_MoveType::Runing, 180, E_MoveType::Sprinting,
                 E_MoveType::Fly, false, false, true},
        // Both idle and touching: nothing happens.
        BumpCase{"both idle", E_MoveType::Idle, 0, E_MoveType::Idle, 180, E_MoveType::Idle, E_MoveType::Idle, false,
                 false, false}),
    [](const ::testing::TestParamInfo<BumpCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(BumpTest, AWonChargeBurnsTheUsersPlayerAtTheFireSpeed) {
    Place(me, {0, 0, 0}, 0, E_MoveType::Sprinting, 100);
    Place(enemy, {0, 0, kContact}, 180, E_MoveType::Sprinting, 100);
    Collide();
    EXPECT_FLOAT_EQ(me->bumpController->speed, GlobalCsv::Get().role_fireSpeed);
    EXPECT_FLOAT_EQ(enemy->bumpController->bumpSpeed, enemy->roleAttri->m_HeavyHitStr);
}

TEST_F(BumpTest, PlayersOfOneTeamNeverCollide) {
    // Two of the same team standing in one another: the bump component only looks at opponents.
    EXPECT_TRUE(std::none_of(me->bumpController->opList.begin(), me->bumpController->opList.end(),
                             [&](const Handle<Actor>& h) { return h.Get() && h->teamType == me->teamType; }));
    Place(me, {0, 0, 0}, 0, E_MoveType::Runing, 60);
    Place(enemy, {0, 0, 200}, 180, E_MoveType::Runing, 60);
    Collide();
    EXPECT_EQ(me->MoveType(), E_MoveType::Runing) << "collided with nobody";
}

TEST_F(BumpTest, AKnockedBackPlayerRecoversRunningUnlessANewAttackComesFirst) {
    Place(me, {0, 0, 0}, 180, E_MoveType::Runing, 60);
    Place(enemy, {0, 0, kContact}, 180, E_MoveType::Runing, 60);
    Collide();  // hit from behind
    ASSERT_EQ(me->MoveType(), E_MoveType::Bump);
    Step(static_cast<int>(me->roleAttri->m_HitTime * 60) + 3);
    EXPECT_EQ(me->MoveType(), E_MoveType::Runing);

    Place(me, {0, 0, 0}, 180, E_MoveType::Runing, 60);
    Place(enemy, {0, 0, kContact}, 180, E_MoveType::Runing, 60);
    Collide();
    ASSERT_EQ(me->MoveType(), E_MoveType::Bump);
    gm->ResetGame();  // the next attack starts before the recovery
    EXPECT_EQ(me->MoveType(), E_MoveType::Sprinting);
    // The animation driver would set Runing from his speed every frame and hide a leak.
    me->animatorController->SetEnabled(false);
    Step(static_cast<int>(me->roleAttri->m_HitTime * 60) + 3);
    EXPECT_EQ(me->MoveType(), E_MoveType::Sprinting) << "a late recovery leaked into the new attack";
}

TEST_F(BumpTest, ADunkStartedBeforeAPendingRecoveryRunsToItsScore) {
    Place(me, {0, 0, 0}, 180, E_MoveType::Runing, 60);
    Place(enemy, {0, 0, kContact}, 180, E_MoveType::Runing, 60);
    Collide();  // hit from behind: his recovery is due after m_HitTime
    ASSERT_EQ(me->MoveType(), E_MoveType::Bump);
    // On his feet early (as the end of his shot turn stands him up), with the ball, in the dunk area.
    me->SetMoveType(E_MoveType::Idle);
    enemy->transform()->SetPosition({150, 0, -300});
    me->transform()->SetPositionAndRotation({0, 0, HelpUtil::AimY + 20}, Quat::Identity());
    ball()->SetCatcher(me);
    me->SetMoveType(E_MoveType::Hold);
    int scores = 0;
    gm->OnExitDunkAction.Add([&](Actor* a) { scores += a == me; });
    Step(2);
    ASSERT_EQ(me->MoveType(), E_MoveType::Dunk);
    Step(static_cast<int>(me->roleAttri->m_HitTime * 60) + 3);
    EXPECT_TRUE(me->MoveType() == E_MoveType::Dunk || scores == 1) << "the old recovery stopped the dunk";
    for (int i = 0; i < 60 * 6 && scores == 0; ++i) Step();
    EXPECT_EQ(scores, 1);
}

TEST_F(BumpTest, TurningSlowsWithSpeedAndASlowStopIsAtOnce) {
    BumpController* b = me->bumpController;
    b->minAngularSpeed = 4;
    b->maxAngularSpeed = 40;
    b->minSpeed = 0;
    b->maxSpeed = 150;
    b->speed = 0;
    EXPECT_FLOAT_EQ(b->GetAngularSpeed(), 36.f);
    b->speed = 150;
    EXPECT_FLOAT_EQ(b->GetAngularSpeed(), 4.f);
    b->canMove = true;
    b->speed = 9;
    b->desiredSpeed = 0;
    b->Move(Time::fixedDeltaTime);
    EXPECT_FLOAT_EQ(b->speed, 0.f);
}

TEST_F(BumpTest, AWallPushesAPlayerBackTowardTheMiddle) {
    struct Case {
        float x, after;
    } cases[] = {{0, 10}, {0.5f, -9.5f}, {175, 165}, {-175, -165}};
    for (const Case& c : cases) {
        Place(me, {c.x, 0, 0}, 90, E_MoveType::Runing, 60);
        Wall::KnockBack(me);
        EXPECT_FLOAT_EQ(me->transform()->position().x, c.after) << "from x = " << c.x;
        EXPECT_EQ(me->MoveType(), E_MoveType::Bump);
        EXPECT_FLOAT_EQ(me->bumpController->bumpSpeed, 100.f);
    }
}

TEST_F(BumpTest, RunningIntoTheSideWallKnocksBackThroughItsTrigger) {
    Place(me, {160, 0, 0}, 90, E_MoveType::Runing, 150);
    me->bumpController->desiredDir = {1, 0, 0};
    for (int i = 0; i < 60 && me->MoveType() != E_MoveType::Bump; ++i) Step();
    EXPECT_EQ(me->MoveType(), E_MoveType::Bump);
    EXPECT_LT(me->transform()->position().x, HelpUtil::sizeX);
}

TEST_F(BumpTest, APlayerKnockedBackwardIntoAWallSlidesBackIntoTheCourt) {
    // Facing the middle while a push carries him out: the wall sends him back in, whichever wall.
    struct Case {
        Vec3 at;
        float yaw;
        Vec3 push;
    } cases[] = {{{160, 0, 0}, -90, {1, 0, 0}}, {{-160, 0, 0}, 90, {-1, 0, 0}}, {{0, 0, 490}, 180, {0, 0, 1}}};
    for (const Case& c : cases) {
        enemy->transform()->SetPosition({0, 0, -300});
        Place(me, c.at, c.yaw, E_MoveType::Bump, 0);
        me->bumpController->bumpDir = c.push;
        me->bumpController->bumpSpeed = 110;
        float farthest = -HelpUtil::sizeY;  // how far past the edge he got (negative: inside)
        for (int i = 0; i < 30; ++i) {
            Step();
            const Vec3 p = me->transform()->position();
            farthest = std::max({farthest, std::fabs(p.x) - HelpUtil::sizeX, std::fabs(p.z) - HelpUtil::sizeY});
        }
        EXPECT_LT(farthest, 0.f) << "pushed out from " << c.at.x << ", " << c.at.z;
    }
}

}  // namespace
}  // namespace rr
