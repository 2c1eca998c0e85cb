// The camera follower: it converges on the current view at its factor per second of game time
// (so slow motion slows it), the dunk's shake is mostly vertical, lasts a tenth of a second of
// game time and rides only on the quick follow, the high point's slow moment returns to the
// time scale it found, vibration follows the saved setting, the user's collisions ask for it
// and a shake leaves the match exactly as it would have played.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/host/ScriptedHost.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/MatchHash.h"
#include "game/platform/Platform.h"
#include "tests/game/presentation/CameraFixture.h"

namespace rr {
namespace {

using test::CameraTest;

struct FollowCase {
    const char* name;
    bool glide;       // a slow switch (factor 10) or the quick follow (factor 100)
    float timeScale;  // the game's time scale while it follows
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class Follow : public CameraTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follow, TheCameraClosesItsGapByItsFactorInGameTime) {
    const FollowCase& c = GetParam();
    if (c.glide) {
        cb->SwitchShop();
        Step();
        cb->SwitchReady();  // the ready view stands still: the gap is the glide's alone
    } else {
        Step();
        Me()->transform()->SetPosition(Me()->transform()->position() + Vec3{30, 0, 40});
    }
    Time::timeScale = c.timeScale;
    const float factor = c.glide ? 10.f : 100.f;
    float gap = -1;
    for (int frame = 0; frame < 4; ++frame) {
        const Vec3 before = Cam()->position();
        Step();
        const Vec3 goal = gc->desiredTransform->position();
        if (gap < 0) gap = Vec3::Distance(before, goal);
        const float left = Vec3::Distance(Cam()->position(), goal);
        const float k = std::min(1.f, factor * c.timeScale / 60.f);
        EXPECT_NEAR(left, gap * (1 - k), 1e-3f * gap + 1e-4f) << "frame " << frame;
        gap = left;
    }
    Step(60 * 10);
    EXPECT_LT(Vec3::Distance(Cam()->position(), gc->desiredTransform->position()), 1e-2f) << "never arrived";
    EXPECT_GT(Vec3::Dot(Cam()->forward(), gc->desiredTransform->forward()), 1 - 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Camera, Follow,
                         ::testing::Values(FollowCase{"glide", true, 1},
                                           FollowCase{"glide_at_a_quarter", true, 0.25f},
                                           FollowCase{"follow", false, 1},  // 100 x 1/60 is past 1: locked on
                                           FollowCase{"follow_at_a_fifth", false, 0.2f},
                                           FollowCase{"follow_at_a_tenth", false, 0.1f}),
                         [](const ::testing::TestParamInfo<FollowCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(CameraTest, TheDunkShakeIsMostlyVerticalAndOverInATenthOfASecond) {
    Step();
    gc->StartShakeDunk();
    float maxY = 0;
    int shaken = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const Vec3 s = gc->shakePos;
        EXPECT_TRUE(s.x >= -1 && s.x < 1 && s.y >= -5 && s.y < 5 && s.z >= -1 && s.z < 1) << Str(s);
        maxY = std::max(maxY, std::fabs(s.y));
        Step();
        // The quick follow at 60 frames a second stands on the view plus the offset.
        EXPECT_LT(Vec3::Distance(Cam()->position(), gc->desiredTransform->position() + gc->shakePos), 1e-3f);
        shaken += gc->shakePos != Vec3{} ? 1 : 0;
    }
    // 0.1 s at 1/60: six steps (a seventh when rounding leaves a sliver), then still.
    EXPECT_GE(shaken, 5);
    EXPECT_LE(shaken, 7);
    EXPECT_GT(maxY, 1.f) << "the shake hardly moved vertically";
    EXPECT_EQ(gc->shakePos, Vec3{});
    ExpectPose(Cam(), gc->desiredTransform->position(),
               gc->desiredTransform->position() + gc->desiredTransform->forward());
}

TEST_F(CameraTest, AGlideShowsNoShakeAndStoppingAShakeClearsIt) {
    cb->Switch3RDSlow();
    gc->StartShakeDunk();
    ASSERT_NE(gc->shakePos, Vec3{});
    const Vec3 before = Cam()->position();
    Step();
    const Vec3 glided = Vec3::Lerp(before, gc->desiredTransform->position(), 10.f / 60.f);
    EXPECT_LT(Vec3::Distance(Cam()->position(), glided), 1e-3f) << "the shake reached a glide";
    gc->StopShake();
    EXPECT_EQ(gc->shakePos, Vec3{});
    Step(3);
    EXPECT_EQ(gc->shakePos, Vec3{}) << "a stopped shake went on";
}

TEST_F(CameraTest, ACollisionShakeOnlyVibratesAndCutsADunkShakeShort) {
    Step();
    gc->StartShakeDunk();
    gc->StartShake(true);
    EXPECT_EQ(gc->shakePos, Vec3{});
    Step(3);
    EXPECT_EQ(gc->shakePos, Vec3{}) << "a collision moved the camera";
}

struct SlowCase {
    const char* name;
    float scaleBefore;
};
void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class SlowMoment : public CameraTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(SlowMoment, TheHighPointSlowsTheGameForATenthOfASecondThenGivesBackItsScale) {
    Time::timeScale = GetParam().scaleBefore;
    gc->OnHighest(Me());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    EXPECT_NE(gc->shakePos, Vec3{});
    // 0.1 s of game time at 0.2 is half a second: 30 frames.
    Step(28);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    Step(4);
    EXPECT_FLOAT_EQ(Time::timeScale, GetParam().scaleBefore);
    EXPECT_EQ(gc->shakePos, Vec3{});
}

INSTANTIATE_TEST_SUITE_P(Camera, SlowMoment,
                         ::testing::Values(SlowCase{"from_full_speed", 1.f},
                                           SlowCase{"from_half_speed", 0.5f},
                                           SlowCase{"from_the_dunk_slow_motion", 0.4f}),
                         [](const ::testing::TestParamInfo<SlowCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(CameraTest, TheMatchRaisesTheHighPointOnTheCamera) {
    gm->OnHighestAction.Invoke(Me());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    EXPECT_NE(gc->shakePos, Vec3{});
}

// Vibration requests reach the host through the bridge.
class Vibration : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        Platform::currentActivity = &host;
    }
    void TearDown() override {
        Platform::currentActivity = nullptr;
        CameraTest::TearDown();
    }
    int Big() const { return host.CountOf("internalVibrateBig"); }
    int Small() const { return host.CountOf("internalVibrateSmall"); }
    ScriptedHost host;
};

struct VibrationCase {
    const char* name;
    void (*act)(GameCamera&);
    bool setting;
    int big, small;
    bool moves;  // whether the camera shakes
};
void PrintTo(const VibrationCase& c, std::ostream* os) { *os << c.name; }

class VibrationCases : public Vibration, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(VibrationCases, VibrationFollowsTheSavedSettingWhileOnlyTheDunkMovesTheCamera) {
    const VibrationCase& c = GetParam();
    LocalDataManager::SetLocalData(LocalDataType::Vibrating, c.setting);
    c.act(*gc);
    EXPECT_EQ(Big(), c.big);
    EXPECT_EQ(Small(), c.small);
    EXPECT_EQ(gc->shakePos != Vec3{}, c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, VibrationCases,
    ::testing::Values(VibrationCase{"big_bump", [](GameCamera& g) { g.StartShake(true); }, true, 1, 0, false},
                      VibrationCase{"small_bump", [](GameCamera& g) { g.StartShake(false); }, true, 0, 1,
                                    false},
                      VibrationCase{"dunk", [](GameCamera& g) { g.StartShakeDunk(); }, true, 1, 0, true},
                      VibrationCase{"bump_with_vibration_off", [](GameCamera& g) { g.StartShake(true); },
                                    false, 0, 0, false},
                      VibrationCase{"dunk_with_vibration_off", [](GameCamera& g) { g.StartShakeDunk(); },
                                    false, 0, 0, true}),
    [](const ::testing::TestParamInfo<VibrationCase>& i) { return std::string(i.param.name); });

// The user's collisions, through the bump component: which outcome asks for which vibration.
struct BumpShakeCase {
    const char* name;
    E_MoveType mine;
    float myYaw;  // 0: facing the enemy, who stands ahead at +z
    E_MoveType theirs;
    bool inDunk;  // the ball is in a dunk or a shot
    int big, small;
};
void PrintTo(const BumpShakeCase& c, std::ostream* os) { *os << c.name; }

class BumpShakes : public Vibration, public ::testing::WithParamInterface<BumpShakeCase> {
protected:
    static void Place(Actor* a, Vec3 at, float yaw, E_MoveType type) {
        a->SetMoveType(type);
        a->transform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
        a->bumpController->speed = a->bumpController->desiredSpeed = 60;
        a->bumpController->desiredDir = a->transform()->forward();
        a->bumpController->canBump = true;
    }
};

TEST_P(BumpShakes, TheUsersCollisionAsksForItsVibrationOutsideADunk) {
    const BumpShakeCase& c = GetParam();
    Actor* enemy = FirstEnemy();
    Place(Me(), {0, 0, 0}, c.myYaw, c.mine);
    Place(enemy, {0, 0, 9.8f}, 180, c.theirs);
    ball()->isDunk = c.inDunk;
    Me()->bumpController->CollisionTest(Time::fixedDeltaTime);
    EXPECT_EQ(Big(), c.big);
    EXPECT_EQ(Small(), c.small);
    EXPECT_EQ(gc->shakePos, Vec3{});
}

INSTANTIATE_TEST_SUITE_P(
    Camera, BumpShakes,
    ::testing::Values(
        BumpShakeCase{"hit_from_behind", E_MoveType::Runing, 180, E_MoveType::Runing, false, 0, 1},
        BumpShakeCase{"win", E_MoveType::Sprinting, 0, E_MoveType::Runing, false, 1, 0},
        BumpShakeCase{"lose", E_MoveType::Idle, 0, E_MoveType::Runing, false, 0, 1},
        BumpShakeCase{"charge", E_MoveType::Sprinting, 0, E_MoveType::Sprinting, false, 1, 0},
        BumpShakeCase{"push", E_MoveType::Runing, 0, E_MoveType::Runing, false, 0, 1},
        BumpShakeCase{"both_idle", E_MoveType::Idle, 0, E_MoveType::Idle, false, 0, 0},
        BumpShakeCase{"win_during_a_dunk", E_MoveType::Sprinting, 0, E_MoveType::Runing, true, 0, 0},
        BumpShakeCase{"push_during_a_dunk", E_MoveType::Runing, 0, E_MoveType::Runing, true, 0, 0}),
    [](const ::testing::TestParamInfo<BumpShakeCase>& i) { return std::string(i.param.name); });

TEST_F(Vibration, CollisionsBetweenComputerPlayersNeverVibrate) {
    gm->GenTeams(2, 1, 1);
    Step();
    Actor* mate = gm->actorList[1];
    Actor* enemy = FirstEnemy();
    ASSERT_FALSE(mate->isMyPlayer());
    Me()->transform()->SetPosition({150, 0, -300});  // out of the way
    for (Actor* a : {mate, enemy}) {
        a->SetMoveType(E_MoveType::Runing);
        a->bumpController->speed = a->bumpController->desiredSpeed = 60;
        a->bumpController->canBump = true;
    }
    mate->transform()->SetPositionAndRotation({0, 0, 0}, Quat::Euler(0, 0, 0));
    enemy->transform()->SetPositionAndRotation({0, 0, 9.8f}, Quat::Euler(0, 180, 0));
    mate->bumpController->CollisionTest(Time::fixedDeltaTime);
    ASSERT_EQ(mate->MoveType(), E_MoveType::Bump) << "no collision happened";
    EXPECT_EQ(Big() + Small(), 0);
}

class ShakeAndMatch : public CameraTest {
protected:
    // A scripted attack, frame by frame: the match's digest and the random stream's, with dunk
    // shakes and collision shakes requested along the way, or none.
    std::vector<uint64_t> PlayAttack(bool shake) {
        std::vector<uint64_t> digests;
        const int f = input->frame();
        input->At(f + 1, {InputEvent::PointerDown, 360, 640});
        // Weaving left and right up the court: the steering turns by the camera's rotation.
        for (int i = 2; i < 200; ++i)
            input->At(f + i, {InputEvent::PointerMove, 360.f + (i % 40 < 20 ? 90.f : -60.f), 760});
        for (int i = 0; i < 200; ++i) {
            if (shake && i % 25 == 0) gc->StartShakeDunk();
            if (shake && i % 25 == 10) gc->StartShake(i % 2 == 0);
            Step();
            digests.push_back(MatchStateHash(*gm) ^ Random::StateHash());
        }
        return digests;
    }
    void Restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(ShakeAndMatch, AShakeLeavesTheMatchAsItWouldHavePlayed) {
    const auto still = PlayAttack(false);
    Restart();
    const auto shaken = PlayAttack(true);
    ASSERT_EQ(still.size(), shaken.size());
    for (size_t i = 0; i < still.size(); ++i)
        ASSERT_EQ(still[i], shaken[i]) << "the matches parted at frame " << i;
}

}  // namespace
}  // namespace rr
