// Dunk and shot placement: wherever in the dunk area a dunk starts, the dunker is in front of the
// basket, up in the air and facing it when the dunk reaches its highest point; and the rules of
// the placement itself (the stretched run-up, the curve groups, the landing height).
#include <string>

#include "game/data/CsvRecords.h"
#include "game/gameplay/AnimationPos.h"
#include "game/gameplay/AnimatorController.h"
#include "game/gameplay/HelpUtil.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr {
namespace {

using test::MatchTest;

struct StartCase {
    const char* name;
    bool enemy;  // the enemy attacks the basket at -z
    float x, z;
    int dunkId;
};

class DunkStarts : public MatchTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DunkStarts, AtTheHighestPointTheDunkerIsInFrontOfTheBasketFacingIt) {
    const StartCase& c = GetParam();
    StartMatch();
    Actor* dunker = c.enemy ? FirstEnemy() : Me();
    ASSERT_NE(dunker, nullptr);
    // He carries the ball for a frame away from the area (it goes into his hand), then the dunk
    // starts where the case says, as the ball's dunk-area check would start it.
    dunker->transform()->SetPosition({0, 0, c.enemy ? -250.f : 250.f});
    ball()->SetCatcher(dunker);
    dunker->SetMoveType(E_MoveType::Hold);
    Step();
    ASSERT_TRUE(ball()->attached());
    const Vec3 start{c.x, 0, c.z};
    dunker->transform()->SetPosition(start);
    ball()->isDunk = true;
    ASSERT_TRUE(dunker->animatorController->StartDunk(c.dunkId));

    Vec3 top{};
    Vec3 facing{};
    int highs = 0;
    gm->OnHighestAction.Add([&](Actor* a) {
        ++highs;
        top = a->transform()->position();
        facing = a->transform()->forward();
    });
    for (int i = 0; i < 60 * 3 && highs == 0; ++i) Step();
    ASSERT_EQ(highs, 1);

    const Dunk& row = *CsvUtils::GetDunk(c.dunkId);
    const Vec3 basket = c.enemy ? HelpUtil::defEnemyPos : HelpUtil::defPlayerPos;
    const Vec3 d = (basket - start).Normalized();
    // 6 short of the basket, less the row's forward offset at the top (the game's 3 x 1/100).
    const float shortOf = HelpUtil::radius - 3.f * static_cast<float>(row.offsetNum[0][1]) / 100.f;
    const Vec3 ground{top.x, 0, top.z};
    EXPECT_LT(Vec3::Distance(ground, basket - d * shortOf), 1.f)
        << "at (" << top.x << ", " << top.z << ") for the basket at z " << basket.z;
    EXPECT_GE(Vec3::Dot(basket - ground, d), 0.f) << "not past the basket";
    EXPECT_NEAR(top.y, 3.f * static_cast<float>(row.offsetNum[0][0]) / 100.f, 0.5f)
        << "up at the row's height";
    EXPECT_GT(Vec3::Dot(facing, d), 0.999f);
}

// The dunk area is |x| < 40, z > 400 (the Global row) up to the baseline at 510, the enemy's
// mirrored; starts from its corners, its middle, and beside and behind the basket (a few short
// of the baseline: a held ball there touches the wall behind it, which knocks the holder back).
INSTANTIATE_TEST_SUITE_P(Placement, DunkStarts,
                         ::testing::Values(StartCase{"EdgeMiddleQuickOneHand", false, 0, 401, 1},
                                           StartCase{"EdgeLeftTwoHand", false, -39, 401, 2},
                                           StartCase{"EdgeRightRimHang", false, 39, 401, 5},
                                           StartCase{"MiddlePowerSpin", false, 0, 440, 7},
                                           StartCase{"NearLeftLongestReach", false, -39, 470, 12},
                                           StartCase{"NearRightHangAndSwing", false, 39, 470, 13},
                                           StartCase{"UnderTheRimHammer", false, 10, 480, 16},
                                           StartCase{"RightBehindTheBasket", false, 39, 495, 17},
                                           StartCase{"LeftBehindTheBasketSpinAndHang", false, -25, 498, 18},
                                           StartCase{"EnemyEdge", true, 0, -401, 19},
                                           StartCase{"EnemyNearRight", true, 30, -460, 20},
                                           StartCase{"EnemyLeftBehindTheBasket", true, -39, -495, 6}),
                         [](const ::testing::TestParamInfo<StartCase>& i) {
                             return std::string(i.param.name);
                         });

// --- the placement's own rules ------------------------------------------------------------------

class PlacementTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Step();  // the tables' queries are wired by the match manager's start-up
        pos = GameObject::Create("placement")->AddComponent<AnimationPos>();
    }
    AnimationPos* pos = nullptr;
};

TEST_F(PlacementTest, TheRunUpIsStretchedToTheDistanceAtHand) {
    // Dunk 1 (top at 0.8 s, 56 frames long) on a curve that has covered 25 of its 50 by the top:
    // a ratio of 0.5. Started 40 short of the aim point, it covers those 40 by the top.
    pos->threeArry = {Curve{{0.f, 0.f}, {0.8f, 25.f}, {56.f / 30.f, 50.f}}};
    pos->Init();
    ASSERT_TRUE(pos->InitDunk(1));
    pos->SetScaleAndDir(0, 0.8f, {0, 0, 400}, {0, 0, 440});
    EXPECT_FLOAT_EQ(pos->ratio, 0.5f);
    const float t = 0.8f - 1e-4f;
    const Vec3 p = pos->GetDunkPos(0, t);
    const float offset = 3.f * AnimationPos::KeyOffset(pos->touchPoint, pos->touchOffset, pos->dunkLen, t).z;
    EXPECT_NEAR(p.z - offset, 440.f, 0.05f);
    EXPECT_NEAR(p.x, 0.f, 1e-4f);
    // After the last key frame the body is held at 0.5.
    EXPECT_FLOAT_EQ(pos->GetDunkPos(0, 40.f / 30.f + 0.01f).y, 0.5f);
}

TEST_F(PlacementTest, TheKeyOffsetRisesFromZeroThroughEachKeyAndBackToZero) {
    const std::vector<int> keys = {24, 32, 40};
    const std::vector<Vec3> offsets = {{0, 5, 1.2f}, {0, 4.2f, 2}, {0, 0.17f, 0}};
    const float len = 56.f / 30.f;
    EXPECT_EQ(AnimationPos::KeyOffset(keys, offsets, len, 0.f).y, 0.f) << "no jump on the first frame";
    EXPECT_NEAR(AnimationPos::KeyOffset(keys, offsets, len, 0.4f).y, 2.5f, 1e-4f);
    EXPECT_NEAR(AnimationPos::KeyOffset(keys, offsets, len, 0.8f).y, 5.f, 1e-4f)
        << "the key's own at its time";
    EXPECT_NEAR(AnimationPos::KeyOffset(keys, offsets, len, 28.f / 30.f).z, 1.6f, 1e-4f);
    EXPECT_NEAR(AnimationPos::KeyOffset(keys, offsets, len, 40.f / 30.f).y, 0.17f, 1e-4f);
}

struct SlotCase {
    int dunkId;
    const char* group;
    int index;
};

class CurveSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(CurveSlots, DunkIdsMapOntoTheFourCurveGroups) {
    const SlotCase& c = GetParam();
    int group = 0, index = -1;
    ASSERT_TRUE(AnimationPos::CurveSlot(c.dunkId - 1, &group, &index));
    EXPECT_STREQ(AnimationPos::GroupName(group), c.group);
    EXPECT_EQ(index, c.index);
}

INSTANTIATE_TEST_SUITE_P(Placement, CurveSlots,
                         ::testing::Values(SlotCase{1, "threeArry", 0}, SlotCase{6, "threeArry", 5},
                                           SlotCase{7, "fiveArry", 0}, SlotCase{16, "fiveArry", 9},
                                           SlotCase{17, "threeGirlArry", 0}, SlotCase{18, "threeGirlArry", 1},
                                           SlotCase{19, "fiveGirlArry", 0}, SlotCase{25, "fiveGirlArry", 6}));

TEST(CurveSlot, ADunkIdBelowOneHasNone) { EXPECT_FALSE(AnimationPos::CurveSlot(-1, nullptr, nullptr)); }

}  // namespace
}  // namespace rr
