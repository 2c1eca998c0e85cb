// One fixed step of a match with two knock-out ragdolls shown: the court's floor and walls, the
// ball, ten players (the game's own character templates, kinematic) running about, and two
// ragdolls of the game's templates thrown from their pools by the ragdoll manager, through the
// real life cycle (shown 2.5 s of real time, put away at rest, thrown again). Each iteration is
// one scene frame of one fixed step (1/50 s): the physics step plus the frame's bookkeeping
// and the ragdolls' timers. Goal: at most 50 us with two ragdolls in flight, no allocations.
//
// phase:0 follows whole lives (flight, landing, lying still until put away); phase:1 throws
// again every second, so the two are always in the air or hitting the floor, the costly part;
// phase:2 throws none, the same match step without ragdolls, for what the two of them add.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "BenchCourt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/data/Csv.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/RagdollController.h"
#include "game/gameplay/RagdollManager.h"

namespace {
using namespace rr;

using namespace rr;

constexpr float kStep = 1.f / 50.f;

struct RagdollCourt {
    std::unique_ptr<Csv> csv = std::make_unique<Csv>();
    Scene scene;
    PhysicsWorld* world = nullptr;
    RagdollManager* manager = nullptr;
    Rigidbody* ball = nullptr;
    std::vector<GameObject*> players;
    // Where the knocked players stood: posed, without colliders (the game switches a knocked
    // player's collider off and sends him to his spawn point).
    GameObject* knocked[2] = {};
    GameObject* thrown[2] = {};
    int roles[2] = {1, 3};
    double rethrowAt = 0;
    int phase;
    int step = 0;
    // Steps that threw (and put away) a ragdoll, and the allocations of the steps that did not.
    int throwSteps = 0;
    size_t steadyAllocs = 0;

    explicit RagdollCourt(int ph) : phase(ph) {
        Time::Reset();
        CharacterTemplates::Register(*csv);
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        CsvUtils::Load(*csv);
        scene.MakeCurrent();
        world = scene.Service<PhysicsWorld>();
        ball = bench::BuildBenchCourt();

        GameObject* root = GameObject::Create("actorRoot");
        manager = GameObject::Create("GameManager")->AddComponent<RagdollManager>();
        manager->SetActorRoot(root);
        manager->Init(roles[0], roles[1]);
        for (int i = 0; i < 10; ++i) {
            GameObject* p = CharacterTemplates::Instantiate(roles[i < 5 ? 0 : 1], root->transform());
            p->transform()->SetPosition({static_cast<float>(i % 5) * 60.f - 120.f, 0, i < 5 ? -60.f : 60.f});
            players.push_back(p);
        }
        for (int k = 0; k < 2; ++k) {
            GameObject* a = CharacterTemplates::Instantiate(roles[k], root->transform());
            a->transform()->SetPositionAndRotation({k == 0 ? -40.f : 40.f, 0, 150},
                                                   Quat::Euler(0, k ? 250.f : 70.f, 0));
            a->GetComponent<Collider>()->SetEnabled(false);
            auto* an = a->GetComponentInChildren<Animator>();
            an->Play(CharacterStates::kRun);
            an->Evaluate(0);
            an->Evaluate(0.3f);
            an->SetEnabled(false);
            knocked[k] = a;
        }
        // Every copy of both pools thrown at least once: first shows, caches and capacities warm.
        for (int i = 0; i < 600; ++i) Step();
    }

    bool Shown(int k) const { return thrown[k] && thrown[k]->GetComponent<RagdollController>()->isShown(); }

    void Step() {
        const size_t allocsBefore = rr::bench::Allocations();
        bool threw = false;
        const float t = static_cast<float>(step) * kStep;
        for (size_t i = 0; i < players.size(); ++i) {
            const float a = t * 1.3f + static_cast<float>(i);
            const Vec3 p = players[i]->transform()->position();
            players[i]->transform()->SetPosition(p + Vec3{std::cos(a), 0, std::sin(a)} * 2.5f);
        }
        // The ball dropped again at the centre every 2.5 s, as a new attack would: left to the
        // players it is batted about for a minute and then sleeps, and the figures would depend
        // on which minute was measured.
        if (step % 125 == 0) {
            ball->transform()->SetPosition({0, 40, 0});
            ball->SetVelocity({});
        }
        const bool rethrow = phase == 1 && Time::Now(Clock::Real) >= rethrowAt;
        if (rethrow) rethrowAt = Time::Now(Clock::Real) + 1.0;
        for (int k = 0; k < 2 && phase != 2; ++k) {
            if (Shown(k) && !rethrow) continue;
            if (Shown(k)) thrown[k]->GetComponent<RagdollController>()->PutAway();
            const Vec3 dir = k == 0 ? Vec3{0.4f, 0, 1} : Vec3{-0.4f, 0, 1};
            thrown[k] = manager->Throw(roles[k], knocked[k], RagdollManager::KnockVelocity(dir));
            threw = true;
        }
        scene.Frame(kStep);
        ++step;
        // A ragdoll put away by its timer goes in the frame; it is thrown again at the next step.
        for (int k = 0; k < 2 && phase != 2; ++k) threw = threw || !Shown(k);
        if (threw)
            ++throwSteps;
        else
            steadyAllocs += rr::bench::Allocations() - allocsBefore;
    }

    ~RagdollCourt() {
        scene.Clear();
        CsvUtils::SetSaved({});
        CharacterTemplates::Reset();
    }
};

void BM_RagdollMatchStep(benchmark::State& state) {
    RagdollCourt court(static_cast<int>(state.range(0)));
    const size_t before = rr::bench::Allocations();
    court.throwSteps = 0;
    court.steadyAllocs = 0;
    for (auto _ : state) court.Step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(rr::bench::Allocations() - before) / steps;
    // Between knock-outs: the steady frames, which must not allocate.
    state.counters["allocs_steady"] = static_cast<double>(court.steadyAllocs);
    // Per knock-out: the ragdoll's bodies and joints going back into the physics world.
    state.counters["allocs_per_throw"] =
        court.throwSteps ? static_cast<double>(rr::bench::Allocations() - before - court.steadyAllocs) /
                               static_cast<double>(court.throwSteps)
                         : 0.0;
    state.counters["touching_pairs"] = static_cast<double>(court.world->touchingPairs());
}
// A fixed stretch of the same match: the players circle every 4.8 s and the ragdolls live 2.5 s,
// so where the knocked bodies land among the runners comes round in a beat of about a minute
// (2,900 steps). Left to choose its own count, the benchmark averaged over different parts of
// that beat from run to run (42 to 60 us for the same build); 6,000 steps cover two beats.
BENCHMARK(BM_RagdollMatchStep)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("phase")
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
