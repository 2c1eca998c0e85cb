// Drawing the game's sprite atlases: the whole set at once (the atlases in parallel), the same one
// atlas after another (what a single-core phone pays), each atlas alone (what the window pays when
// a screen first shows one), and laying them out without drawing (what start-up pays).
// Goal: the whole set within 100 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/content/sprites/GameAtlases.h"

namespace {

// The score backgrounds need the role table; a stand-in with twelve roles when the shipped one is
// not there, so the figure always includes them.
void EnsureRoleTable() {
    if (rr::Assets::LoadText("data/BasicRole")) return;
    std::string t = "id,resource\r\nint,string\r\nrole,model\r\n";
    for (int i = 1; i <= 12; ++i)
        t += std::to_string(i) + ",BM_Role" + std::to_string(i) + ",0,none,0,0,0,1,1,1,1," +
             std::to_string(20 * i) + "$" + std::to_string(250 - 15 * i) + "$128\r\n";
    rr::Assets::Override("data/BasicRole", t);
}

void BM_BuildGameAtlases(benchmark::State& state) {
    EnsureRoleTable();
    for (auto _ : state) {
        rr::AtlasRegistry registry;
        rr::BuildGameAtlases(registry);
        benchmark::DoNotOptimize(registry.SpriteCount());
    }
}
BENCHMARK(BM_BuildGameAtlases)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildGameAtlasesOneThread(benchmark::State& state) {
    EnsureRoleTable();
    for (auto _ : state) {
        rr::AtlasRegistry registry;
        for (const rr::AtlasBuilder& b : rr::GameAtlasBuilders())
            for (rr::Atlas& page : b.Build()) registry.Add(std::move(page));
        benchmark::DoNotOptimize(registry.SpriteCount());
    }
}
BENCHMARK(BM_BuildGameAtlasesOneThread)->Unit(benchmark::kMillisecond);

void BM_BuildOneAtlas(benchmark::State& state) {
    EnsureRoleTable();
    std::vector<rr::AtlasBuilder> builders = rr::GameAtlasBuilders();
    const rr::AtlasBuilder& b = builders.at(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<rr::Atlas> pages = b.Build();
        benchmark::DoNotOptimize(pages.data());
    }
    state.counters["sprites"] = static_cast<double>(b.CellCount());
}
// 0 ui_common, 1 ui_players, 2 ui_rank, 3 ui_scenes.
BENCHMARK(BM_BuildOneAtlas)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What every start-up pays: the cells listed and packed, every sprite's place known, no pixel
// drawn (a headless run never draws one; the window draws an atlas when it first shows it).
void BM_LayOutGameAtlases(benchmark::State& state) {
    EnsureRoleTable();
    for (auto _ : state) {
        rr::AtlasRegistry registry;
        rr::LayOutGameAtlases(registry);
        benchmark::DoNotOptimize(registry.SpriteCount());
    }
}
BENCHMARK(BM_LayOutGameAtlases)->Unit(benchmark::kMicrosecond);

}  // namespace
