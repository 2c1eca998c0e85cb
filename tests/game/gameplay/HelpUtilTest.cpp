// Court geometry: shooting bands, badges, level texts and the bone search.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/HelpUtil.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// The basket the player's team attacks lies at z 485, so z 400 is 85 away. The band is the index
// of the tightest limit the distance fits: 85 is under 100 and gives 2, 185 is under 200 and gives
// 1, 235 is under 300 and gives 0.
TEST(HelpUtil, ShootingBandsByDistanceToTheAttackedBasket) {
    const int limits[3] = {300, 200, 100};
    struct Case {
        Vec3 pos;
        bool playerTeam;
        bool can;
        int band;
    } cases[] = {
        {{0, 0, 400}, true, true, 2},    // 85 from the basket
        {{0, 0, 300}, true, true, 1},    // 185
        {{0, 0, 250}, true, true, 0},    // 235
        {{0, 0, 100}, true, false, 0},   // 385: out of range, band kept from before
        {{0, 0, -400}, false, true, 2},  // the enemy attacks the other end
        {{0, 0, 400}, false, false, 2},
    };
    for (const auto& c : cases) {
        // shotIndex is static and outlives each call. An in-range case starts from -1, so the band
        // must have been written by the call; an out-of-range case starts from the expected band,
        // so the call must have left it alone.
        HelpUtil::shotIndex = c.can ? -1 : c.band;
        EXPECT_EQ(HelpUtil::IsCanShot(c.pos, c.playerTeam, limits), c.can) << c.pos.z;
        EXPECT_EQ(HelpUtil::shotIndex, c.band) << c.pos.z;
    }
}

TEST(HelpUtil, BadgesLevelsColoursAndDirections) {
    EXPECT_STREQ(HelpUtil::RankLogoSprite(0), "qingtongduanwei");
    EXPECT_STREQ(HelpUtil::RankLogoSprite(6), "wangzheduanwei");
    EXPECT_STREQ(HelpUtil::RankLogoSprite(-1), "duanweilanqiu");
    EXPECT_STREQ(HelpUtil::RankLogoSprite(7), "duanweilanqiu");
    EXPECT_EQ(HelpUtil::GetRankLogoNameInDialog(4), "UI_rank_zuanshiduanwei");
    // The numeral is not a plain remainder by three: 7 and 1 both leave 1, yet give III and II.
    EXPECT_EQ(HelpUtil::GetLevel(7, "Gold"), "Gold III");
    EXPECT_EQ(HelpUtil::GetLevel(0, "Gold"), "Gold I");
    EXPECT_EQ(HelpUtil::GetLevel(1, "Gold"), "Gold II");
    // Channels come in as 0 to 255 and go out as 0 to 1, so 51 becomes 0.2, with alpha filled in
    // as 1.
    EXPECT_EQ(HelpUtil::GetColor(255, 0, 51), Color4(1, 0, 0.2f, 1));
    EXPECT_TRUE(HelpUtil::isRight({0, 0, 1}, {1, 0, 0}));
    EXPECT_FALSE(HelpUtil::isRight({0, 0, 1}, {-1, 0, 0}));
    EXPECT_EQ(HelpUtil::GetActorScale(1), HelpUtil::BigScale);
    EXPECT_EQ(HelpUtil::GetActorScale(2), HelpUtil::smallScale);
    EXPECT_EQ(Vector3Extension::Flat({1, 2, 3}), Vec3(1, 0, 3));
}

using HelpUtilScene = test::SceneTest;

TEST_F(HelpUtilScene, TheBoneSearchSkipsDeactivatedBranches) {
    GameObject* root = GameObject::Create("model");
    GameObject* arm = GameObject::Create("arm", root->transform());
    GameObject* hand = GameObject::Create("Basketball", arm->transform());
    EXPECT_EQ(HelpUtil::FindDeepChild(root->transform(), "Basketball"), hand->transform());
    EXPECT_EQ(HelpUtil::FindDeepChild(root->transform(), "model"), root->transform());
    // Only the arm is switched off. The hand's own active flag is untouched, so the null result
    // comes from the inactive parent above it.
    arm->SetActive(false);
    EXPECT_EQ(HelpUtil::FindDeepChild(root->transform(), "Basketball"), nullptr);
}

// The root carries no body itself; the bodies sit one and two levels down, so a pass over the
// direct children alone would miss the leg.
TEST_F(HelpUtilScene, GravityRecursivelySwitchesEveryBodyBelowTheRoot) {
    PhysicsWorld world(*scene);
    GameObject* root = GameObject::Create("ragdoll");
    GameObject* hips = GameObject::Create("hips", root->transform());
    GameObject* leg = GameObject::Create("leg", hips->transform());
    std::vector<Rigidbody*> bodies;
    for (GameObject* o : {hips, leg}) {
        o->AddComponent<SphereCollider>();
        bodies.push_back(o->AddComponent<Rigidbody>());
    }
    Step();
    HelpUtil::SetGravityRecursively(root->transform(), false);
    for (auto* b : bodies) {
        EXPECT_TRUE(b->isKinematic());
        EXPECT_FALSE(b->GetComponent<Collider>()->enabled());
    }
    // The speed is set while the leg is kinematic. Switching gravity back on has to clear it, or
    // the ragdoll would start off with a leftover push of 5.
    bodies[1]->SetVelocity({5, 0, 0});
    HelpUtil::SetGravityRecursively(root->transform(), true);
    for (auto* b : bodies) {
        EXPECT_FALSE(b->isKinematic());
        EXPECT_TRUE(b->useGravity());
        EXPECT_TRUE(b->GetComponent<Collider>()->enabled());
        EXPECT_EQ(b->velocity(), Vec3());
    }
}

}  // namespace
}  // namespace rr
