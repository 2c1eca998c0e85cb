// The balls and the courts: every ball of the table has its template and trail, balls look
// apart; every court has its template and extras, its zones take the team colours one end at a
// time, its baskets stand where the game aims and react by the dunk's basket number.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/court/CourtKit.h"
#include "game/data/TableCheck.h"
#include "tests/game/content/ContentFixture.h"

namespace rr {
namespace {

using test::ContentTest;

class BallTest : public ContentTest {};

TEST_F(BallTest, EveryBallOfTheTableHasItsTemplateAndTrail) {
    for (int id : csv().KeysOfBasicBall()) {
        const std::string& res = csv().GetBasicBall(id)->resource;
        SCOPED_TRACE(res);
        GameObject* ball = Resources::Instantiate("Ball/" + res);
        ASSERT_NE(ball, nullptr);
        auto* rd = ball->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(rd, nullptr);
        EXPECT_TRUE(rd->sharedMaterial()->HasProperty("_LightFlash"));
        EXPECT_NEAR(rd->mesh->bounds().extents.x, 3.f, 0.01f);
        auto* sphere = ball->GetComponent<SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_FLOAT_EQ(sphere->radius(), 3.f);
        auto* body = ball->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->continuousCollision()) << "a fast shot must not pass through the rim";

        const auto suffix = TableCheck::BallFxSuffix(res);
        ASSERT_TRUE(suffix.has_value());
        GameObject* fx = Resources::Instantiate("Fx/effect_ballTail" + *suffix, ball->transform());
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->GetComponentsInChildren<TrailRenderer>().size(), 1u);
    }
}

TEST_F(BallTest, BallsLookApartAndBlinkOnTheirOwn) {
    // Compared pair by pair (not through a std::set of pixel vectors, whose ordering GCC 12
    // at -O3 reports as a false -Wstringop-overread), which also names the two that match.
    const std::vector<int>& ids = csv().KeysOfBasicBall();
    std::vector<std::vector<uint8_t>> pictures;
    for (int id : ids)
        pictures.push_back(BallTemplates::PaintPanels(BallTemplates::LookOf(id), 32, 16).pixels);
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_FALSE(pictures[i] == pictures[j])
                << "balls " << ids[i] << " and " << ids[j] << " look alike";
    // The tutorial's blink writes "_LightFlash" on one ball's renderer: it must not light the
    // shop's other balls, which share the template's material.
    GameObject* a = Resources::Instantiate("Ball/ball1");
    GameObject* b = Resources::Instantiate("Ball/ball1");
    a->GetComponent<MeshRenderer>()->material()->SetFloat("_LightFlash", 1.f);
    EXPECT_FLOAT_EQ(b->GetComponent<MeshRenderer>()->material()->GetFloat("_LightFlash"), 0.f);
}

class CourtTest : public ContentTest {};

TEST_F(CourtTest, EveryCourtHasItsTemplateAndBothExtrasUnderItsSlot) {
    EXPECT_EQ(CourtSlot(1), 1);
    EXPECT_EQ(CourtSlot(2), 0);
    EXPECT_EQ(CourtSlot(3), 2);
    EXPECT_EQ(CourtSlot(4), 3);
    for (int id : csv().KeysOfBasicScene()) {
        EXPECT_TRUE(Resources::Has("Court/" + std::to_string(id))) << id;
        const std::string slot = std::to_string(CourtSlot(id));
        EXPECT_TRUE(Resources::Has("Scene/SceneExtraSamll" + slot)) << id;
        EXPECT_TRUE(Resources::Has("Scene/SceneExtraBig" + slot)) << id;
    }
}

TEST_F(CourtTest, TheQualityLevelDecidesWhichExtrasAreBuilt) {
    struct Case {
        int quality;
        bool small, big;
    };
    for (const Case c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.quality);
        GameObject* court = CourtTemplates::BuildCourtForQuality(2, c.quality);
        EXPECT_EQ(court->transform()->Find("SceneExtraSamll0") != nullptr, c.small);
        EXPECT_EQ(court->transform()->Find("SceneExtraBig0") != nullptr, c.big);
    }
}

TEST_F(CourtTest, ZonesTakeTheTeamColoursOneEndAtATimeAndCourtsApart) {
    GameObject* a = Resources::Instantiate("Court/1");
    GameObject* b = Resources::Instantiate("Court/1");
    auto* va = a->GetComponent<CourtView>();
    auto* vb = b->GetComponent<CourtView>();
    ASSERT_NE(va, nullptr);
    ASSERT_NE(vb, nullptr);
    for (MeshRenderer* z : va->zones) {
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->sharedMaterial()->shader()->name(), "Rim/Zone");
    }
    const Color4 player = Color4::FromBytes(255, 138, 31), enemy = Color4::FromBytes(40, 110, 230);
    va->SetZoneColors(player, enemy);
    EXPECT_EQ(va->zones[0]->sharedMaterial()->GetColor("_Color"), player);
    EXPECT_EQ(va->zones[1]->sharedMaterial()->GetColor("_Color"), enemy);
    EXPECT_NE(vb->zones[0]->sharedMaterial()->GetColor("_Color"), player)
        << "another court keeps its colours";
    // The player's team's zone lies at its own end (-z), the opponents' at +z.
    EXPECT_LT(va->zones[0]->mesh->bounds().center.z, 0.f);
    EXPECT_GT(va->zones[1]->mesh->bounds().center.z, 0.f);
}

TEST_F(CourtTest, BasketsStandWhereTheGameAimsAndReactByBasketNumber) {
    for (int id = 1; id <= CourtTemplates::kCourtCount; ++id) {
        SCOPED_TRACE(id);
        GameObject* court = CourtTemplates::BuildCourt(id);
        auto* view = court->GetComponent<CourtView>();
        for (int team = 0; team < 2; ++team) {
            Animator* basket = view->baskets[static_cast<size_t>(team)];
            ASSERT_NE(basket, nullptr);
            Transform* rim = basket->transform()->FindDeep("Rim");
            ASSERT_NE(rim, nullptr);
            auto* mr = rim->gameObject()->GetComponent<MeshRenderer>();
            const Bounds w = mr->worldBounds();
            // Basket 0 is the one the player's team attacks, at +z.
            EXPECT_NEAR(w.center.z, team == 0 ? 485.f : -485.f, 1.5f);
            EXPECT_NEAR(w.center.x, 0.f, 0.5f);
            EXPECT_NEAR(w.max().y, 48.5f, 1.f);
            EXPECT_GT(w.extents.x, 5.f) << "the rim is wide enough for the ball (radius 3)";
        }
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(view->PlayBasket(n, n != 2));
            char state[8];
            std::snprintf(state, sizeof state, "Anim%02d", n);
            EXPECT_TRUE(view->baskets[n != 2 ? 0 : 1]->IsPlaying(state));
        }
        ASSERT_NE(view->playerBasket, nullptr);
        view->SetBasketAlpha(true);
        EXPECT_FLOAT_EQ(view->playerBasket->sharedMaterial()->GetFloat("_Alpha"), 0.5f);
        view->SetBasketAlpha(false);
        EXPECT_FLOAT_EQ(view->playerBasket->sharedMaterial()->GetFloat("_Alpha"), 1.f);
    }
}

TEST_F(CourtTest, TheLinesStayOnThePlayingArea) {
    for (int id = 1; id <= CourtTemplates::kCourtCount; ++id) {
        GameObject* court = CourtTemplates::BuildCourt(id);
        Transform* lines = court->transform()->Find("Lines");
        ASSERT_NE(lines, nullptr) << id;
        const Bounds b = lines->gameObject()->GetComponent<MeshRenderer>()->mesh->bounds();
        EXPECT_LE(b.max().x, courtkit::kHalfWidth + 0.01f);
        EXPECT_GE(b.min().x, -courtkit::kHalfWidth - 0.01f);
        EXPECT_LE(b.max().z, courtkit::kHalfLength + 0.01f);
        EXPECT_GE(b.min().z, -courtkit::kHalfLength - 0.01f);
    }
}

// The floor is the largest surface of the frame: one layer of it at every point of the court and
// its apron (layers laid over each other would each be shaded at every pixel), and the ground
// round the block below it, drawn after what stands on it so that it is hidden where covered.
TEST_F(CourtTest, TheFloorIsOneLayerEverywhereAndTheGroundLiesUnderIt) {
    for (int id = 1; id <= CourtTemplates::kCourtCount; ++id) {
        SCOPED_TRACE(id);
        GameObject* court = CourtTemplates::BuildCourt(id);
        Transform* floor = court->transform()->Find("Floor");
        Transform* ground = court->transform()->Find("Ground");
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(ground, nullptr);
        const Mesh& m = *floor->gameObject()->GetComponent<MeshRenderer>()->mesh;
        const float X = courtkit::kHalfWidth + 36, Z = courtkit::kHalfLength + 36;
        int uncovered = 0, doubled = 0;
        // Off every edge of the painting (its corners fall on whole and half units).
        for (float z = -Z + 0.37f; z < Z; z += 13.1f)
            for (float x = -X + 0.29f; x < X; x += 9.7f) {
                int n = 0;
                for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                    const Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                               &c = m.positions[m.indices[t + 2]];
                    auto side = [x, z](const Vec3& p, const Vec3& q) {
                        return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x);
                    };
                    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
                    n += (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
                }
                uncovered += n == 0;
                doubled += n > 1;
            }
        EXPECT_EQ(uncovered, 0);
        EXPECT_EQ(doubled, 0);
        const auto* g = ground->gameObject()->GetComponent<MeshRenderer>();
        EXPECT_LT(g->mesh->bounds().max().y, m.bounds().min().y);
        EXPECT_GT(g->sharedMaterial()->renderQueue(), RenderQueue::Geometry);
        EXPECT_LT(g->sharedMaterial()->renderQueue(), RenderQueue::Decal);
    }
}

// The big surroundings stand all round the court: as one mesh they would never be culled, so
// they come in pieces, none of which reaches round the court.
TEST_F(CourtTest, TheBigSurroundingsComeInPiecesTheCameraCanLeaveBehind) {
    for (int id = 1; id <= CourtTemplates::kCourtCount; ++id) {
        SCOPED_TRACE(id);
        GameObject* court = CourtTemplates::BuildCourtForQuality(id, 3);
        Transform* big = court->transform()->Find("SceneExtraBig" + std::to_string(CourtSlot(id)));
        ASSERT_NE(big, nullptr);
        const auto pieces = big->gameObject()->GetComponentsInChildren<MeshRenderer>();
        ASSERT_GT(pieces.size(), 1u);
        Bounds all = pieces[0]->worldBounds();
        for (const MeshRenderer* p : pieces) all.Encapsulate(p->worldBounds());
        for (const MeshRenderer* p : pieces) {
            const Vec3 size = p->worldBounds().size();
            EXPECT_TRUE(size.x < 0.75f * all.size().x || size.z < 0.75f * all.size().z)
                << p->gameObject()->name();
        }
    }
}

}  // namespace
}  // namespace rr
