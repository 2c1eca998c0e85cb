// Opening the reward dialogs (the road chest, the chest grid, the video reward, the money
// received): made from the template, set up, shown and one frame run (which lays out and renders
// the labels' text), on the main scene with the shell built as the game builds it. The goal is
// 2 ms an opening. And the heap allocations of a frame once a dialog stands idle (goal 0).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "ScreenBench.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"

namespace {

using Open = std::function<void(rr::ShellManager*)>;

// The game's main scene with its interface, past its first frame.
// After the shared boot: the chest grid as a player on their third grid meets it.
struct RewardBench : rr::bench::ScreenBench {
    RewardBench() { rr::LocalDataManager::SetLocalData(rr::LocalDataType::CardShow, 3); }
};

void BM_OpenRewardDialog(benchmark::State& state, const Open& open) {
    rr::bench::TimeOpening<RewardBench>(state, open);
}

void BM_IdleRewardDialog(benchmark::State& state, const Open& open) {
    rr::bench::TimeIdleFrames<RewardBench>(state, open);
}

const Open kRoad = [](rr::ShellManager* s) { s->ShowDialogOpenBoxNew(0, 5, 5); };
const Open kRoadCourt = [](rr::ShellManager* s) { s->ShowDialogOpenBoxNew(3, 5, 5); };
const Open kGrid = [](rr::ShellManager* s) { s->ShowDialogOpenCard(true); };
const Open kPrize = [](rr::ShellManager* s) { s->ShowDialogAdRewardNew(5, 0); };
const Open kMoney = [](rr::ShellManager* s) { s->ShowDialogGetMoney(30); };

BENCHMARK_CAPTURE(BM_OpenRewardDialog, DialogOpenBoxNew, kRoad)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenRewardDialog, DialogOpenBoxNew_court, kRoadCourt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenRewardDialog, DialogOpenCard, kGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenRewardDialog, DialogAdRewardNew, kPrize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenRewardDialog, DialogGetMoney, kMoney)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_IdleRewardDialog, DialogOpenBoxNew, kRoad)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleRewardDialog, DialogOpenCard, kGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleRewardDialog, DialogAdRewardNew, kPrize)->Unit(benchmark::kMicrosecond);

}  // namespace
