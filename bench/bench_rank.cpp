// The simulated rankings on the shipped tables and names and a file-backed save. The world
// ranking is rebuilt (10000 rows scored and sorted) whenever its six-hour period changes: when
// the rank dialog opens in a new period (goal: at most 1 ms, no allocation after the first
// build). The league table (ten rows: the nine opponents' scores and the player's place) is what
// the league dialogs show (goal: at most 20 us); the same table asked row by row through the
// single getters is measured beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "engine/core/Assets.h"
#include "engine/core/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"

namespace {
using rr::LocalDataManager;
using rr::LocalDataType;

// A first launch on a file-backed save in a temporary folder, the tables, and the rankings in a
// scene of their own, a season under way with the player in the middle of the table.
class RankRig {
public:
    explicit RankRig(const char* name) {
        dir_ = std::filesystem::temp_directory_path() /
               ("rr-bench-rank-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto opened = rr::KeyValueStore::OpenFile((dir_ / "save.db").string());
        if (!opened.store) return;
        rr::Prefs::Install(std::move(opened.store));
        rr::CsvUtils::SetSaved(rr::CsvSaved::FromLocalData(nullptr));
        rr::CsvUtils::Load(csv_);
        LocalDataManager::SetLogin();
        scene_.MakeCurrent();
        rank = rr::GameObject::Create("Game")->AddComponent<rr::FakeRankManager>();
        rank->asset = rr::Assets::LoadText(rr::FakeRankManager::kNamesPath).value_or("");
        rank->Init();
        rank->InitLeague();
        LocalDataManager::SetLocalData(LocalDataType::LeagueLevel, 4);
        LocalDataManager::SetLocalData(LocalDataType::LeagueExp, 90);
        ok_ = !rank->playerName.empty();
    }
    ~RankRig() {
        scene_.Clear();
        rr::CsvUtils::SetSaved({});
        rr::Prefs::Install(nullptr);
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    rr::FakeRankManager* rank = nullptr;

private:
    std::filesystem::path dir_;
    rr::Csv csv_;
    rr::Scene scene_;
    bool ok_ = false;
};

void ReportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs/op"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
}

// Every iteration is another period: the whole list scored and sorted again, in place.
void BM_WorldRankingRebuild(benchmark::State& state) {
    RankRig rig("world");
    if (!rig.ok()) return state.SkipWithError("cannot open a store or find the names");
    int period = 1000;
    const size_t before = rr::bench::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(rig.rank->GetRankList(++period).data());
    ReportAllocations(state, before);
}
BENCHMARK(BM_WorldRankingRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Within one period the list is returned as it is (one saved read of Exp).
void BM_WorldRankingSamePeriod(benchmark::State& state) {
    RankRig rig("same");
    if (!rig.ok()) return state.SkipWithError("cannot open a store or find the names");
    rig.rank->GetRankList(1000);
    for (auto _ : state) benchmark::DoNotOptimize(rig.rank->GetRankList(1000).data());
}
BENCHMARK(BM_WorldRankingSamePeriod)->Unit(benchmark::kMicrosecond);

// The league table as the dialogs show it: tier, place and nine scores from one read each.
void BM_LeagueTable(benchmark::State& state) {
    RankRig rig("league");
    if (!rig.ok()) return state.SkipWithError("cannot open a store or find the names");
    const size_t before = rr::bench::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(rig.rank->GetLeagueTable());
    ReportAllocations(state, before);
}
BENCHMARK(BM_LeagueTable)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The same ten rows asked one getter at a time, each reading the saved values again.
void BM_LeagueTableByGetters(benchmark::State& state) {
    RankRig rig("getters");
    if (!rig.ok()) return state.SkipWithError("cannot open a store or find the names");
    for (auto _ : state) {
        int sum = rig.rank->GetLeagueRank();
        for (int k = 1; k <= 9; ++k) sum += rig.rank->GetCurrentLeagueScore(k);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LeagueTableByGetters)->Unit(benchmark::kMicrosecond);

}  // namespace
