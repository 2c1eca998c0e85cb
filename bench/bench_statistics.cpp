// The statistics and unlocks on the shipped tables and a file-backed save. Unlock runs inside
// the physics step whenever a steal or a knock-down is counted, and at every point: the scan
// that unlocks nothing (the usual case) is what the step pays; a point is one committed write
// and that scan. A won level late on the road rewrites the whole score list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatusManager.h"
#include "game/data/UnlockManager.h"

namespace {
using rr::LocalDataManager;
using rr::LocalDataType;

// A fresh install on a file-backed save in a temporary folder, the tables, and both managers in
// a scene of their own.
class StatisticsRig {
public:
    explicit StatisticsRig(const char* name) {
        dir_ = std::filesystem::temp_directory_path() /
               ("rr-bench-statistics-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto opened = rr::KeyValueStore::OpenFile((dir_ / "save.db").string());
        if (!opened.store) return;
        rr::Prefs::Install(std::move(opened.store));
        rr::CsvUtils::SetSaved(rr::CsvSaved::FromLocalData(nullptr));
        rr::CsvUtils::Load(csv_);
        rr::GlobalCsv::Load(csv_);
        rr::CsvUtils::InitFirst();
        scene_.MakeCurrent();
        rr::GameObject* root = rr::GameObject::Create("GameManager");
        status = root->AddComponent<rr::StatusManager>();
        unlock = rr::GameObject::Create("UnlockManager")->AddComponent<rr::UnlockManager>();
        ok_ = true;
    }
    ~StatisticsRig() {
        scene_.Clear();
        rr::CsvUtils::SetSaved({});
        rr::Prefs::Install(nullptr);
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    rr::StatusManager* status = nullptr;
    rr::UnlockManager* unlock = nullptr;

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

// A steal that unlocks nothing: every unowned item's flag and condition read, nothing written.
void BM_UnlockScanNothingMet(benchmark::State& state) {
    StatisticsRig rig("scan");
    if (!rig.ok()) return state.SkipWithError("cannot open a store");
    const size_t before = rr::bench::Allocations();
    for (auto _ : state) rig.unlock->Unlock(rr::E_UnlockType::Steal, 3);
    ReportAllocations(state, before);
}
BENCHMARK(BM_UnlockScanNothingMet)->Unit(benchmark::kMicrosecond);

// A point for the player's team: Score += 1 committed, then the scan.
void BM_StatusScore(benchmark::State& state) {
    StatisticsRig rig("score");
    if (!rig.ok()) return state.SkipWithError("cannot open a store");
    LocalDataManager::SetLocalData(LocalDataType::Score, 1000);
    rig.status->StatusScore();  // past every Score item's number: the items go now, not in the loop
    for (auto _ : state) rig.status->StatusScore();
}
BENCHMARK(BM_StatusScore)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Level 2000 won: the score list of 1999 levels read, extended and written back.
void BM_StatusTaskScoreLevel2000(benchmark::State& state) {
    StatisticsRig rig("task");
    if (!rig.ok()) return state.SkipWithError("cannot open a store");
    const std::vector<int> scores(2 * 1999, 7);
    for (auto _ : state) {
        state.PauseTiming();
        LocalDataManager::SetLocalData(LocalDataType::TaskLevel, 2000);
        LocalDataManager::SetIntArray(LocalDataType::TaskScore, scores);
        state.ResumeTiming();
        rig.status->StatusTaskScore(6, 4);
    }
}
BENCHMARK(BM_StatusTaskScoreLevel2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
