// Joints and ragdolls: a ragdoll falls, holds together, comes to rest and goes back to its rest
// pose; hinge limits hold on the right side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "RagdollRig.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PoseSnapshot.h"

namespace rr {
namespace {

using test::CourtScaleSettings;
using test::PhysicsTest;
using test::RagdollRig;

class RagdollTest : public PhysicsTest {
protected:
    static float WorstGap(const RagdollRig& rig) {
        float worst = 0.f;
        for (Joint* j : rig.joints)
            worst = std::max(worst, (j->WorldAnchor() - j->ConnectedWorldAnchor()).Magnitude());
        return worst;
    }
    static std::vector<Vec3> Positions(const RagdollRig& rig) {
        std::vector<Vec3> v;
        for (Rigidbody* rb : rig.bodies) v.push_back(rb->transform()->position());
        return v;
    }
};

struct Throw {
    const char* name;
    Vec3 dir;  // horizontal direction of the knock
};

class RagdollThrow : public RagdollTest, public ::testing::WithParamInterface<Throw> {};

TEST_P(RagdollThrow, KnockedFlyingItFallsHoldsTogetherAndComesToRest) {
    Floor();
    RagdollRig rig = test::BuildRagdoll({0, 10, 0});
    Steps(1);
    ASSERT_EQ(rig.bodies.size(), 11u);
    ASSERT_EQ(rig.joints.size(), 10u);
    for (Joint* j : rig.joints) ASSERT_TRUE(j->isInWorld());
    EXPECT_LT(WorstGap(rig), 1e-3f);

    // Thrown the way a knocked-flying player is: one push on the first body, along the knock
    // and up.
    const Vec3 dir = GetParam().dir;
    rig.bodies[0]->AddForce((dir + Vec3::Up()) * 2000.f, ForceMode::Impulse);
    const Vec3 start = rig.bodies[0]->transform()->position();
    float worstGap = 0.f, lowest = 1e9f, peak = 0.f;
    auto asleep = [&] {
        for (Rigidbody* rb : rig.bodies)
            if (!rb->IsSleeping()) return false;
        return true;
    };
    // Up to 12 s: the flight, the tumble, and two quiet seconds before sleep.
    for (int i = 0; i < 600 && !asleep(); ++i) {
        Steps(1);
        worstGap = std::max(worstGap, WorstGap(rig));
        peak = std::max(peak, rig.bodies[0]->transform()->position().y);
        for (Rigidbody* rb : rig.bodies) lowest = std::min(lowest, rb->transform()->position().y);
    }
    EXPECT_GT(peak, start.y + 15.f) << "it flew";
    Vec3 moved = rig.bodies[0]->transform()->position() - start;
    EXPECT_GT(Vec3::Dot(moved, dir), dir == Vec3{} ? -1e9f : 50.f) << "along the knock";
    // Limbs whipped by the push open their joints a little for a few steps (see
    // kJointErrorReduction); falling apart would open them by whole bone lengths.
    EXPECT_LT(worstGap, 2.5f) << "bones about 7 units long stay jointed";
    EXPECT_GT(lowest, -1.f) << "never through the floor (bone origins sit on the capsules' axes)";
    EXPECT_LT(WorstGap(rig), 0.1f) << "at rest the joints close up";
    for (Rigidbody* rb : rig.bodies) {
        EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject()->name() << " at " << rb->velocity().Magnitude();
        EXPECT_LT(rb->transform()->position().y, 12.f) << "lying down";
    }
}

INSTANTIATE_TEST_SUITE_P(Knocks, RagdollThrow,
                         ::testing::Values(Throw{"Forward", {0, 0, 1}}, Throw{"Sideways", {-1, 0, 0}},
                                           Throw{"Diagonal", Vec3{0.7f, 0, -0.7f}},
                                           Throw{"StraightUp", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, PutBackToItsRecordedRestPoseWithZeroVelocity) {
    Floor();
    RagdollRig rig = test::BuildRagdoll({0, 10, 0});
    PoseSnapshot rest;
    rest.Record(rig.root);
    ASSERT_EQ(rest.size(), 11u);
    std::vector<Vec3> restPositions = Positions(rig);

    for (bool viaPool : {true, false}) {
        SCOPED_TRACE(viaPool ? "deactivated, restored, shown again" : "restored while active");
        rig.bodies[0]->AddForce({0, 1500, 800}, ForceMode::Impulse);
        Steps(80);
        ASSERT_GT((rig.bodies[0]->transform()->position() - restPositions[0]).Magnitude(), 10.f);
        if (viaPool) rig.root->SetActive(false);
        rest.Restore();
        if (viaPool) {
            Steps(2);  // waiting in the pool
            rig.root->SetActive(true);
        }
        for (size_t i = 0; i < rig.bodies.size(); ++i) {
            EXPECT_LT((rig.bodies[i]->transform()->position() - restPositions[i]).Magnitude(), 1e-3f) << i;
            EXPECT_EQ(rig.bodies[i]->velocity(), Vec3{});
            EXPECT_EQ(rig.bodies[i]->angularVelocity(), Vec3{});
        }
        Steps(1);
        EXPECT_LT(WorstGap(rig), 1e-2f) << "the joints kept their rest frames";
        for (Rigidbody* rb : rig.bodies)
            EXPECT_LT(rb->velocity().Magnitude(), -world->gravity().y * kStep * 2.f) << "only gravity so far";
    }
}

TEST_F(RagdollTest, TwoBonesJointedDoNotCollideWithEachOther) {
    RagdollRig rig = test::BuildRagdoll({0, 200, 0});
    for (Rigidbody* rb : rig.bodies) rb->SetUseGravity(false);
    Steps(20);
    // Overlapping capsules at every joint would push the bones apart if they collided.
    for (Rigidbody* rb : rig.bodies) EXPECT_LT(rb->velocity().Magnitude(), 1e-3f) << rb->gameObject()->name();
}

// A game can put its ragdolls on a layer whose bones pass through each other (their own and
// another ragdoll's) but still land on the court, by turning that pair off in its project
// settings; turning the pair back on in the world makes them collide again.
TEST_F(RagdollTest, RagdollLayerBonesPassThroughEachOtherUnlessTurnedOn) {
    const int layer = 9;
    PhysicsSettings project = CourtScaleSettings();
    project.SetLayerCollision(layer, layer, false);
    PhysicsSettings::SetProject(project);
    world.reset();  // one world a scene: the fixture's goes first
    world = std::make_unique<PhysicsWorld>(*scene);
    EXPECT_FALSE(world->GetLayerCollision(layer, layer));
    EXPECT_TRUE(world->GetLayerCollision(layer, 0)) << "the court";
    for (bool selfCollision : {false, true}) {
        SCOPED_TRACE(selfCollision ? "self-collision on" : "the game's setting");
        world->SetLayerCollision(layer, layer, selfCollision);
        // Two ragdolls in the same place, weightless: only contacts between them can move them.
        std::vector<RagdollRig> rigs{test::BuildRagdoll({0, 100, 0}), test::BuildRagdoll({0, 100, 0})};
        for (RagdollRig& rig : rigs)
            for (Rigidbody* rb : rig.bodies) {
                rb->gameObject()->SetLayer(layer);
                rb->SetUseGravity(false);
            }
        Steps(5);
        float fastest = 0.f;
        for (RagdollRig& rig : rigs)
            for (Rigidbody* rb : rig.bodies) fastest = std::max(fastest, rb->velocity().Magnitude());
        if (selfCollision) {
            EXPECT_GT(fastest, 1.f) << "overlapping bones push each other apart";
        } else {
            EXPECT_LT(fastest, 1e-3f);
        }
        for (RagdollRig& rig : rigs) GameObject::Destroy(rig.root);
        Steps(1);
    }
    // With gravity, on the ragdoll layer: down onto the floor, not through it.
    Floor();
    RagdollRig rig = test::BuildRagdoll({0, 10, 0});
    for (Rigidbody* rb : rig.bodies) rb->gameObject()->SetLayer(layer);
    Steps(100);
    for (Rigidbody* rb : rig.bodies) EXPECT_GT(rb->transform()->position().y, -1.f) << rb->gameObject()->name();
}

TEST_F(PhysicsTest, HingeTurnsOnlyAboutItsAxisAndStopsAtTheLimitOnTheSideItTurnsTo) {
    for (float spin : {3.f, -3.f}) {  // radians/s about +z
        GameObject* bar = GameObject::Create("bar");
        bar->transform()->SetPosition({spin * 100.f, 100, 0});
        auto* rb = bar->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.f);
        auto* cap = bar->AddComponent<CapsuleCollider>();
        cap->SetDirection(CapsuleCollider::X);
        cap->SetCenter({5, 0, 0});
        auto* hinge = bar->AddComponent<HingeJoint>();
        hinge->SetAxis({0, 0, 1});
        hinge->SetLimits(-20.f, 45.f);
        Steps(1);
        // Spinning about the anchor, not about its own centre.
        rb->SetAngularVelocity({0, 0, spin});
        rb->SetVelocity(Vec3::Cross({0, 0, spin}, {5, 0, 0}));
        float lo = 0.f, hi = 0.f;
        for (int i = 0; i < 20; ++i) {
            Steps(1);
            lo = std::min(lo, hinge->angle());
            hi = std::max(hi, hinge->angle());
            Vec3 tip = bar->transform()->TransformPoint({10, 0, 0}) - bar->transform()->position();
            EXPECT_NEAR(std::atan2(tip.y, tip.x) * Mathf::Rad2Deg, hinge->angle(), 0.5f)
                << "the angle is a turn about +z";
            EXPECT_NEAR(tip.z, 0.f, 0.05f) << "about that axis only";
            EXPECT_LT((hinge->WorldAnchor() - hinge->ConnectedWorldAnchor()).Magnitude(), 0.3f);
        }
        if (spin > 0) {
            EXPECT_NEAR(hi, 45.f, 4.f);
        } else {
            EXPECT_NEAR(lo, -20.f, 4.f);
        }
        EXPECT_GT(lo, -24.f);
        EXPECT_LT(hi, 49.f);
    }
}

}  // namespace
}  // namespace rr
