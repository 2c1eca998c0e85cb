// Start-up cost of the tuning tables: reading all 19 shipped tables and deriving the query
// state (CsvUtils::Load). Goal: at most 2 ms together.
#include <benchmark/benchmark.h>

#include "game/data/Csv.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"

namespace {

// A fresh install: road level 1, nothing owned.
rr::CsvSaved FreshInstall() {
    rr::CsvSaved s;
    s.TaskLevel = [] { return 1; };
    s.Exp = [] { return 0; };
    s.Money = [] { return 0; };
    s.IsHaveInventory = [](rr::E_InventoryType, int) { return false; };
    s.SetInventoryFlag = [](rr::E_InventoryType, int, bool) {};
    s.SetInventoryId = [](rr::E_InventoryType, int) {};
    s.HasSceneReward = [](int) { return false; };
    return s;
}

void BM_LoadAllTablesAndQueries(benchmark::State& state) {
    rr::CsvUtils::SetSaved(FreshInstall());
    for (auto _ : state) {
        rr::Csv csv;
        rr::CsvUtils::Load(csv);
        rr::GlobalCsv::Load(csv);
        benchmark::DoNotOptimize(&csv);
    }
    rr::CsvUtils::SetSaved({});
}
BENCHMARK(BM_LoadAllTablesAndQueries)->Unit(benchmark::kMicrosecond);

// The per-dunk and per-attack queries, which must not allocate.
void BM_DunkCameraAndTeamLookup(benchmark::State& state) {
    rr::CsvUtils::SetSaved(FreshInstall());
    rr::Csv csv;
    rr::CsvUtils::Load(csv);
    float x = -39;
    for (auto _ : state) {
        x = x > 39 ? -39 : x + 0.7f;
        benchmark::DoNotOptimize(rr::CsvUtils::GetDunkCamera({x, 0, 470}));
        benchmark::DoNotOptimize(rr::CsvUtils::GetTeam(5, 5));
        benchmark::DoNotOptimize(rr::CsvUtils::GetRankByScore(400));
    }
    rr::CsvUtils::SetSaved({});
}
BENCHMARK(BM_DunkCameraAndTeamLookup)->Unit(benchmark::kNanosecond);

}  // namespace
