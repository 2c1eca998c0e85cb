// The camera follower's own cost per frame, headless, on the real main scene with both teams of
// five: the desired transform of the current view and the move toward it.
//   BM_CameraFollow  the match view behind the user's player, who runs about
//   BM_DunkCamera    the dunk camera over the lens keys (restarted whenever a dunk's path ends)
// Both report heap allocations per frame, which must be 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AllocCounter.h"
#include "MatchBench.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/CameraStateDunk.h"
#include "game/presentation/GameCamera.h"

namespace {

using namespace rr;

struct CameraMatch : bench::MatchBench {
    Actor* me = nullptr;

    CameraMatch() {
        me = main.gameManager->actorList[0];
        main.cameraBehaviour->Switch3RD();
        for (int i = 0; i < 30; ++i) scene->Frame(1.f / 60.f);
        Time::deltaTime = 1.f / 60.f;
    }
};

void BM_CameraFollow(benchmark::State& state) {
    CameraMatch m;
    size_t allocs = 0;
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++) * 0.02f;
        m.me->transform()->SetPosition({120 * std::cos(t), 0, 300 * std::sin(t)});
        const size_t before = bench::Allocations();
        m.main.gameCamera->LateUpdate();
        allocs += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_CameraFollow)->Unit(benchmark::kNanosecond);

void BM_DunkCamera(benchmark::State& state) {
    CameraMatch m;
    m.me->transform()->SetPosition({10, 0, 410});
    m.me->dunkId = 1;
    auto* dunk = static_cast<CameraStateDunk*>(
        m.main.cameraBehaviour->States.at(CameraBehaviour::E_State::Dunk).get());
    auto restart = [&] {
        Time::timeScale = 1;
        m.main.cameraBehaviour->SwitchDunk(m.me);
        m.main.gameCamera->LateUpdate();  // the first frame reads the rows
    };
    restart();
    size_t allocs = 0;
    for (auto _ : state) {
        if (dunk->isEnd) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        Time::deltaTime = Time::timeScale / 60.f;
        const size_t before = bench::Allocations();
        m.main.gameCamera->LateUpdate();
        allocs += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_DunkCamera)->Unit(benchmark::kNanosecond);

}  // namespace
