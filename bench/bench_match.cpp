// The match, headless: the real main scene on the shipped tables, both teams of five and the
// ball, everyone running about (each player steered round his own circle, so that they cross
// and collide as in open play; the court's walls turn them back).
//   BM_MatchFixedStep  one fixed step: every actor's bump component, then the physics step
//   BM_MatchFrame      one 60 Hz frame of everything (logic, about 0.83 fixed steps, no drawing)
//   BM_MatchFrameAI    the same frame with the nine computer players steered by their AI (the
//                      bench steers only the user's own player): they chase the ball, knock the
//                      holder down and carry it to the dunk area, and a dunk area entered starts
//                      the next attack on the next frame, as a mode does after a score
// All report heap allocations per iteration, which must be 0 in steady play (BM_MatchFrameAI
// leaves out the frames that start a new attack and reports how many there were).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AllocCounter.h"
#include "MatchBench.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/gameplay/AIDirection.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"

namespace {

using namespace rr;

struct Match : bench::MatchBench {
    int frame = 0;
    bool aiSteers = false;
    bool scored = false;  // a dunk area was entered: the next frame starts a new attack
    int attacks = 0;

    explicit Match(bool ai = false) : aiSteers(ai) {
        for (Actor* a : gm->actorList)
            if (auto* ai = dynamic_cast<AIDirection*>(a->directionController)) ai->SetEnabled(aiSteers);
        gm->OnEnterDunkAction.Add([this](Actor*) { scored = true; });
        if (aiSteers) gm->ResetGame();  // as an attack starts: everyone sprinting, the ball dropping
        // Past every first-use cost: with the AI, a minute of play, so that every player has
        // held the ball, been knocked down and recovered (containers reach their working size).
        const int warmUp = aiSteers ? 3600 : 120;
        for (int i = 0; i < warmUp; ++i) Tick(1.f / 60.f);
        attacks = 0;
    }
    // Steers everyone the AI does not round his own circle, as a finger would.
    void Steer() {
        for (Actor* a : gm->actorList) {
            if (aiSteers && !a->isMyPlayer()) continue;
            const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(a->actorId) * 0.63f;
            a->SetMaxSpeed({std::cos(t), std::sin(t)});
        }
    }
    // Whether this tick started a new attack.
    bool Tick(float dt) {
        const bool reset = scored;
        if (reset) {
            scored = false;
            gm->ResetGame();
            ++attacks;
        }
        Steer();
        scene->Frame(dt);
        ++frame;
        return reset;
    }
};

void BM_MatchFixedStep(benchmark::State& state) {
    Match m;
    const float dt = Time::fixedDeltaTime;
    size_t allocs = 0;
    for (auto _ : state) {
        m.Steer();
        ++m.frame;
        const size_t before = bench::Allocations();
        Time::inFixedUpdate = true;
        Time::deltaTime = dt;
        for (Actor* a : m.gm->actorList) a->bumpController->FixedUpdate();
        m.world->FixedStep(dt);
        Time::inFixedUpdate = false;
        allocs += bench::Allocations() - before;
    }
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_MatchFixedStep)->Unit(benchmark::kMicrosecond);

void BM_MatchFrame(benchmark::State& state) {
    Match m;
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::Allocations();
        m.Tick(1.f / 60.f);
        allocs += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_MatchFrameAI(benchmark::State& state) {
    Match m(true);
    size_t allocs = 0, steady = 0;
    for (auto _ : state) {
        const size_t before = bench::Allocations();
        if (!m.Tick(1.f / 60.f)) {
            allocs += bench::Allocations() - before;
            ++steady;
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(steady ? static_cast<double>(allocs) / steady : 0.0);
    state.counters["attacks"] = benchmark::Counter(static_cast<double>(m.attacks));
    state.counters["frames_per_attack"] =
        benchmark::Counter(m.attacks ? static_cast<double>(state.iterations()) / m.attacks : 0.0);
}
BENCHMARK(BM_MatchFrameAI)->Unit(benchmark::kMicrosecond);

}  // namespace
