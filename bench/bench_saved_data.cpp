// Saved data through LocalDataManager on the file-backed store: reads (goal: at most 5 us each)
// and committed writes (bounded by the store's own write).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/LocalDataManager.h"

namespace {
using rr::LocalDataManager;
using rr::LocalDataType;

// A file-backed store in a fresh temporary folder, installed as the game's, for one benchmark.
class TempSave {
public:
    // On a failed open, ok() stays false and nothing is installed in Prefs, so each benchmark
    // checks it before its first LocalDataManager call.
    explicit TempSave(const char* name) {
        // The process id and the benchmark's name together keep two runs, or two benchmarks of one
        // run, out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("rr-bench-saved-" + std::to_string(getpid()) + "-" + name);
        // Process ids are reused, so a run that died early may have left this folder behind; a
        // save found there would break the benchmark that relies on an absent key.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto opened = rr::KeyValueStore::OpenFile((dir_ / "save.db").string());
        // Noted before the move below, which hands the store over and leaves nothing here to test.
        ok_ = opened.store != nullptr;
        if (ok_) rr::Prefs::Install(std::move(opened.store));
    }
    ~TempSave() {
        // The store is taken out of Prefs before the folder holding its file is deleted.
        rr::Prefs::Install(nullptr);
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

void BM_LocalDataReadInt(benchmark::State& state) {
    TempSave save("read-int");
    if (!save.ok()) return state.SkipWithError("cannot open a store");
    // Saved once outside the loop, so that only the read is timed.
    LocalDataManager::SetLocalData(LocalDataType::Money, 1234);
    for (auto _ : state) benchmark::DoNotOptimize(LocalDataManager::GetLocalData(LocalDataType::Money, 0));
}
BENCHMARK(BM_LocalDataReadInt)->Unit(benchmark::kMicrosecond);

void BM_LocalDataReadBool(benchmark::State& state) {
    TempSave save("read-bool");
    if (!save.ok()) return state.SkipWithError("cannot open a store");
    for (auto _ : state) benchmark::DoNotOptimize(LocalDataManager::isVibrating());  // absent: the default
}
BENCHMARK(BM_LocalDataReadBool)->Unit(benchmark::kMicrosecond);

void BM_LocalDataReadOwnedFlag(benchmark::State& state) {
    TempSave save("read-flag");
    if (!save.ok()) return state.SkipWithError("cannot open a store");
    // The 12 in this key is the id asked for in the loop; change them together, or the read no
    // longer finds a set flag.
    LocalDataManager::SetLocalData("RoleFlag12", 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalDataManager::IsHaveInventory(rr::E_InventoryType::Role, 12));
}
BENCHMARK(BM_LocalDataReadOwnedFlag)->Unit(benchmark::kMicrosecond);

void BM_LocalDataReadIntList(benchmark::State& state) {
    TempSave save("read-list");
    if (!save.ok()) return state.SkipWithError("cannot open a store");
    LocalDataManager::SetIntArray(LocalDataType::LeagueName, {17, 402, 1999, 5, 88, 1203, 64, 910, 33});
    for (auto _ : state) benchmark::DoNotOptimize(LocalDataManager::GetIntArray(LocalDataType::LeagueName));
}
BENCHMARK(BM_LocalDataReadIntList)->Unit(benchmark::kMicrosecond);

void BM_LocalDataReadLong(benchmark::State& state) {
    TempSave save("read-long");
    if (!save.ok()) return state.SkipWithError("cannot open a store");
    // Far above 2147483647, the largest 32-bit int, so the value needs the long calls.
    LocalDataManager::SetLocalDataLong(LocalDataType::LeagueTime, 638500000000000000LL);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalDataManager::GetLocalDataLong(LocalDataType::LeagueTime));
}
BENCHMARK(BM_LocalDataReadLong)->Unit(benchmark::kMicrosecond);

// One committed write: the cost is the store's commit, which must stay the whole of it.
void BM_LocalDataWriteInt(benchmark::State& state) {
    TempSave save("write-int");
    if (!save.ok()) return state.SkipWithError("cannot open a store");
    int v = 0;
    // Counting up gives 1, 2, 3 and so on, so no write repeats the value already saved.
    for (auto _ : state) LocalDataManager::SetLocalData(LocalDataType::Money, ++v);
}
BENCHMARK(BM_LocalDataWriteInt)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A new-item list append: one read and one committed write.
void BM_LocalDataAddNewInventory(benchmark::State& state) {
    // The first append meets a list not yet saved; each later one starts from the 3 and 5 put back
    // below.
    TempSave save("write-list");
    if (!save.ok()) return state.SkipWithError("cannot open a store");
    for (auto _ : state) {
        LocalDataManager::AddNewInventory(LocalDataType::NewBall, 7);
        // The reset is itself a saved write, and timed it would be counted as part of the append.
        state.PauseTiming();
        LocalDataManager::SetIntArray(LocalDataType::NewBall, {3, 5});  // keep the list short
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LocalDataAddNewInventory)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
