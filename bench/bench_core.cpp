// The frame loop's fixed cost and the saved-data store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "AllocCounter.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Empty overrides of the three frame hooks: what gets timed is the scene's own walk and virtual
// calls, not work done in components.
struct Idle : rr::Component {
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

// One frame with 1,000 active components that do nothing; reports allocations per frame.
void BM_FrameWith1000IdleComponents(benchmark::State& state) {
    rr::Time::Reset();
    rr::Scene scene;
    // Must come before the objects are made: Create is given no scene, so it relies on the current
    // one.
    scene.MakeCurrent();
    for (int i = 0; i < 1000; ++i) rr::GameObject::Create("idle")->AddComponent<Idle>();
    for (int i = 0; i < 10; ++i) scene.Frame(1.f / 60.f);  // past Start, lists at full size
    // Read after the warm-up frames, so building the objects and growing the lists stay out of the
    // count.
    size_t before = rr::bench::Allocations();
    for (auto _ : state) scene.Frame(1.f / 60.f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWith1000IdleComponents)->Unit(benchmark::kMicrosecond);

// The process id in the directory name keeps simultaneous runs apart. Both store benchmarks get
// the same path within a process, so each removes the directory when it finishes.
std::string TempDb() {
    auto dir = std::filesystem::temp_directory_path() / ("rr-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "save.db").string();
}

void BM_StoreCommittedWrite(benchmark::State& state) {
    std::string path = TempDb();
    auto r = rr::KeyValueStore::OpenFile(path);
    int v = 0;
    // The value goes up each time (1, 2, 3, ...), so no write repeats the one before it.
    for (auto _ : state) benchmark::DoNotOptimize(r.store->SetInt("TaskLevel", ++v));
    // Lets go of the store before its directory is deleted.
    r.store.reset();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_StoreCommittedWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreRead(benchmark::State& state) {
    std::string path = TempDb();
    auto r = rr::KeyValueStore::OpenFile(path);
    // Both keys must be present before timing, or the loop would measure lookups that miss.
    if (!r.store->SetInt("TaskLevel", 5) || !r.store->SetString("RoleList", "1,2,3,4,5,6")) {
        state.SkipWithError(("cannot write the store: " + r.store->lastError()).c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.store->GetInt("TaskLevel", 0));
        benchmark::DoNotOptimize(r.store->GetString("RoleList"));
    }
    // Two reads per pass: 1,000 iterations count as 2,000 items, so the reported rate is per
    // single read.
    state.SetItemsProcessed(state.iterations() * 2);
    r.store.reset();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
