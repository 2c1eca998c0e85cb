// Two runs with the same inputs give bit-identical poses, wherever the objects land in memory.
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsFixture.h"
#include "RagdollRig.h"
#include "engine/core/Hash.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {

// Carries on from an earlier hash value rather than starting afresh, so chained calls depend on
// every float and on the order they come in.
uint64_t Mix(uint64_t h, float f) {
    Fnv1a d{h};
    d.Float(f);
    return d.value;
}

// A busy little court: a floor, a wall trigger, a pile of balls, two ragdolls thrown into them
// and kinematic players running through. `junk` puts allocations between the objects so they
// land at other addresses; `nudge` changes one input.
uint64_t RunCourt(bool junk, float nudge) {
    // The clock is process-wide, so it is reset here and again at the end; otherwise a run would
    // start from where the one before it stopped.
    Time::Reset();
    // Declared outside the scene's block so that the filler stays allocated for the whole
    // simulation. Freed early, its memory could be reused and the addresses would no longer
    // differ.
    std::vector<std::unique_ptr<char[]>> filler;
    auto pad = [&](size_t n) {
        if (junk) filler.push_back(std::make_unique<char[]>(n));
    };
    uint64_t hash = Fnv1a::kOffset;
    {
        Scene scene;
        scene.MakeCurrent();
        PhysicsWorld world(scene);
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0, -10, 0});
        floor->AddComponent<BoxCollider>()->SetSize({360, 20, 1020});
        pad(4000);
        GameObject* wall = GameObject::Create("wall");
        wall->transform()->SetPosition({185, 20, 0});
        auto* w = wall->AddComponent<BoxCollider>();
        w->SetSize({10, 40, 1020});
        w->SetTrigger(true);
        // The order matters, as the pushes below pick by index: balls take 0 to 11, the first
        // ragdoll's 11 bodies start at 12 and the second's at 23.
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i) {
            pad(static_cast<size_t>(64 + i * 100));
            GameObject* b = GameObject::Create("ball");
            // Three rows of four, each ball 6 higher than the last. Ball 5, the only one nudged,
            // is at x = 1 * 7 - 10 = -3, y = 40, z = 5.
            b->transform()->SetPosition({static_cast<float>(i % 4) * 7.f - 10.f + (i == 5 ? nudge : 0.f),
                                         10.f + static_cast<float>(i) * 6.f,
                                         static_cast<float>(i / 4) * 5.f});
            auto* rb = b->AddComponent<Rigidbody>();
            rb->SetMass(0.6f);
            auto* sc = b->AddComponent<SphereCollider>();
            sc->SetRadius(3.f);
            sc->SetBounciness(0.6f);
            bodies.push_back(rb);
        }
        for (int r = 0; r < 2; ++r) {
            pad(12345);
            test::RagdollRig rig = test::BuildRagdoll({r == 0 ? -40.f : 40.f, 5, 0});
            for (Rigidbody* rb : rig.bodies) bodies.push_back(rb);
        }
        std::vector<GameObject*> players;
        for (int p = 0; p < 4; ++p) {
            pad(777);
            GameObject* o = GameObject::Create("player");
            o->transform()->SetPosition(
                {-100.f + static_cast<float>(p) * 10.f, 15, -20.f + static_cast<float>(p) * 10.f});
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetKinematic(true);
            auto* cap = o->AddComponent<CapsuleCollider>();
            cap->SetHeight(30.f);
            cap->SetRadius(5.f);
            players.push_back(o);
        }
        for (int step = 0; step < 300; ++step) {
            // The ragdolls start at x = -40 and 40 and are pushed towards each other, after ten
            // steps of falling.
            if (step == 10) {
                bodies[12]->AddForce({2000, 2000, 0}, ForceMode::Impulse);
                bodies[23]->AddForce({-2000, 2000, 300}, ForceMode::Impulse);
            }
            // Each player covers 300 * 1.5 = 450 units, which takes the first from x = -100 to
            // 350, right through the wall trigger at 180 to 190.
            for (GameObject* o : players)
                o->transform()->SetPosition(o->transform()->position() + Vec3{1.5f, 0, 0});
            scene.Frame(1.f / 50.f);
        }
        // Only the final poses are hashed, in a fixed order. The players are left out, since their
        // positions are set by hand.
        for (Rigidbody* rb : bodies) {
            Vec3 p = rb->transform()->position();
            Quat q = rb->transform()->rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash = Mix(hash, f);
        }
        scene.Clear();
    }
    Time::Reset();
    return hash;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPosesWhereverObjectsLiveInMemory) {
    // The settings are shared by the whole process and put back at the end. The checks use EXPECT,
    // because a failing ASSERT would return before that line.
    const PhysicsSettings saved = PhysicsSettings::Project();
    PhysicsSettings::SetProject(test::CourtScaleSettings());  // the court is at its own scale
    uint64_t a = RunCourt(false, 0.f);
    uint64_t b = RunCourt(true, 0.f);
    // A plain repeat of the first run: it differs from it only if something is carried over from
    // one run to the next.
    uint64_t c = RunCourt(false, 0.f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_NE(a, RunCourt(false, 0.01f)) << "the hash does see the simulation";
    PhysicsSettings::SetProject(saved);
}

}  // namespace
}  // namespace rr
