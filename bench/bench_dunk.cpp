// A match frame while a dunk plays, headless: the real main scene on the shipped tables, both
// teams of five, every model animated (the scene's animation system), the user's player dunking
// from the dunk area's edge over and over (each dunk started as the ball's dunk-area check
// starts it, the dunk id taking turns through the table).
//   BM_MatchFrameInDunk  one 60 Hz frame: logic, the dunk's placement and clip, ten animators
// Reports heap allocations per frame, which must be 0 while the dunk plays (its start and its
// events come once a dunk).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "MatchBench.h"
#include "engine/anim/AnimationSystem.h"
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
#include "game/gameplay/Actor.h"
#include "game/gameplay/AnimatorController.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"

namespace {

using namespace rr;

struct DunkMatch : bench::MatchBench {
    int next = 0;         // index into the table's dunk ids
    bool handed = false;  // the ball went into his hand last frame

    DunkMatch() : MatchBench(true) {
        // Every dunk of the table once, past every first-use cost.
        for (size_t i = 0; i < csv->KeysOfDunk().size() * 130; ++i) Tick();
    }
    // Hands him the ball when he is not dunking, and a frame later starts the next dunk where the
    // dunk area begins.
    void Tick() {
        Actor* me = gm->actorList[0];
        Ball* ball = Ball::Instance;
        if (me->MoveType() != E_MoveType::Dunk) {
            if (!handed) {
                gm->SetState(GameManager::E_State::GAME);
                ball->Reset();
                me->transform()->SetPosition({0, 0, 300});
                ball->SetCatcher(me);
                me->SetMoveType(E_MoveType::Hold);
                handed = true;
            } else {
                const auto& ids = csv->KeysOfDunk();
                me->transform()->SetPosition({12, 0, HelpUtil::AimY + 1});
                ball->isDunk = true;
                me->animatorController->StartDunk(ids[static_cast<size_t>(next++) % ids.size()]);
                handed = false;
            }
        }
        scene->Frame(1.f / 60.f);
    }
};

void BM_MatchFrameInDunk(benchmark::State& state) {
    DunkMatch m;
    size_t allocs = 0, inDunk = 0, dunkFrames = 0;
    for (auto _ : state) {
        const bool dunking = m.gm->actorList[0]->MoveType() == E_MoveType::Dunk;
        const size_t before = bench::Allocations();
        m.Tick();
        const size_t used = bench::Allocations() - before;
        allocs += used;
        // Frames that began and ended inside a dunk: its top (the impact's knock-downs) included.
        if (dunking && m.gm->actorList[0]->MoveType() == E_MoveType::Dunk) {
            inDunk += used;
            ++dunkFrames;
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
    state.counters["allocs_per_dunk_frame"] =
        benchmark::Counter(dunkFrames ? static_cast<double>(inDunk) / static_cast<double>(dunkFrames) : 0.0);
}
BENCHMARK(BM_MatchFrameInDunk)->Unit(benchmark::kMicrosecond);

}  // namespace
