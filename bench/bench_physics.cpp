// One physics step of a match-sized world: the court floor and its walls, the ball bouncing,
// ten kinematic players running about, and two ragdolls in the air or tumbling (each thrown
// again every 2.5 s, the way the game shows knocked-flying players). Reports heap allocations
// per step. The bones sit on the game's ragdoll layer; the argument says whether bones on it
// collide with each other (1) or not (0, the game's setting: GamePhysicsSettings).
// And the cost per drawn frame of showing that world's render poses.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "BenchCourt.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseSnapshot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/world/GameLayers.h"
#include "tests/engine/physics/RagdollRig.h"

namespace {

using namespace rr;

constexpr int kRagdollLayer = GameLayers::kRagdoll;

struct Court {
    Scene scene;
    std::unique_ptr<PhysicsWorld> world;
    Rigidbody* ball = nullptr;
    std::vector<GameObject*> players;
    std::vector<test::RagdollRig> ragdolls;
    std::vector<PoseSnapshot> rest;
    int step = 0;

    explicit Court(bool selfCollision) {
        Time::Reset();
        scene.MakeCurrent();
        world = std::make_unique<PhysicsWorld>(scene);
        ball = bench::BuildBenchCourt();

        for (int i = 0; i < 10; ++i) {
            GameObject* p = GameObject::Create("Player");
            p->transform()->SetPosition({static_cast<float>(i % 5) * 60.f - 120.f, 0, i < 5 ? -60.f : 60.f});
            p->AddComponent<Rigidbody>()->SetKinematic(true);
            auto* c = p->AddComponent<SphereCollider>();
            c->SetRadius(8.f);
            c->SetCenter({0, 15, 0});
            players.push_back(p);
        }
        for (int r = 0; r < 2; ++r) {
            ragdolls.push_back(test::BuildRagdoll({r == 0 ? -50.f : 50.f, 0, 200}));
            for (Rigidbody* rb : ragdolls.back().bodies) rb->gameObject()->SetLayer(kRagdollLayer);
            rest.emplace_back();
            rest.back().Record(ragdolls.back().root);
        }
        world->SetLayerCollision(kRagdollLayer, kRagdollLayer, selfCollision);
        for (int i = 0; i < 250; ++i) Step();  // past the first throws, pools and caches warm
    }

    void Step() {
        const float dt = 1.f / 50.f;
        float t = static_cast<float>(step) * dt;
        for (size_t i = 0; i < players.size(); ++i) {
            float a = t * 1.3f + static_cast<float>(i);
            Vec3 p = players[i]->transform()->position();
            players[i]->transform()->SetPosition(p + Vec3{std::cos(a), 0, std::sin(a)} * 2.5f);
        }
        if (step % 125 == 0) {
            for (size_t r = 0; r < ragdolls.size(); ++r) {
                rest[r].Restore();
                ragdolls[r].root->transform()->SetPosition({r == 0 ? -50.f : 50.f, 10, 200});
                ragdolls[r].bodies[0]->AddForce((Vec3{r == 0 ? 1.f : -1.f, 0, 0} + Vec3::Up()) * 2000.f,
                                                ForceMode::Impulse);
            }
            ball->transform()->SetPosition({0, 40, 0});
        }
        world->FixedStep(dt);
        ++step;
    }
};

void BM_PhysicsMatchStep(benchmark::State& state) {
    Court court(state.range(0) != 0);
    size_t before = rr::bench::Allocations();
    for (auto _ : state) court.Step();
    state.counters["allocs_per_step"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["touching_pairs"] = static_cast<double>(court.world->touchingPairs());
}
BENCHMARK(BM_PhysicsMatchStep)->Arg(0)->Arg(1)->ArgName("selfCollision")->Unit(benchmark::kMicrosecond);

// What a drawn frame adds to that world: the render poses shown and put back (the renderer's
// bracket round its drawing), with the ball and both ragdolls in the air just after a throw,
// every one of their 23 bodies blended. Reports the bodies blended and heap allocations per
// frame.
void BM_PhysicsRenderPoses(benchmark::State& state) {
    Court court(false);
    while (court.step % 125 != 5) court.Step();  // five steps after the throws: all flying
    size_t blended = 0;
    size_t before = rr::bench::Allocations();
    for (auto _ : state) {
        court.world->BeginRenderPoses(0.4f);
        blended = court.world->blendedBodies();
        court.world->EndRenderPoses();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["blended_bodies"] = static_cast<double>(blended);
}
BENCHMARK(BM_PhysicsRenderPoses)->Unit(benchmark::kMicrosecond);

}  // namespace
