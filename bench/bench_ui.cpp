// Building the UI draw list of a busy screen.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace {

// 200 widgets in 4 panels, nested a few levels, as a shop screen would be.
void BM_UIDrawList200Widgets(benchmark::State& state) {
    rr::Time::Reset();
    rr::Input::SetScreenSize(1080, 2340);
    rr::Scene scene;
    scene.MakeCurrent();
    rr::GameObject* rootObj = rr::GameObject::Create("UIRoot");
    auto* root = rootObj->AddComponent<rr::UIRoot>();
    // Each panel holds 10 rows, and each row is one sprite plus 4 cell sprites, so the screen has
    // 4 * 10 * (1 + 4) = 200 sprites.
    for (int p = 0; p < 4; ++p) {
        rr::GameObject* panel = rr::GameObject::Create("panel", rootObj->transform());
        panel->AddComponent<rr::UIPanel>()->depth = p;
        for (int i = 0; i < 10; ++i) {
            rr::GameObject* row = rr::GameObject::Create("row", panel->transform());
            row->transform()->SetLocalPosition({0, i * 60.f, 0});
            row->AddComponent<rr::UISprite>()->depth = 0;
            for (int k = 0; k < 4; ++k) {
                rr::GameObject* cell = rr::GameObject::Create("cell", row->transform());
                cell->transform()->SetLocalPosition({k * 80.f, 0, 0});
                auto* s = cell->AddComponent<rr::UISprite>();
                // Cells take depths 1 to 4, all different from their row's 0, so no two sprites of
                // a row share a depth.
                s->depth = k + 1;
                s->SetSize(70, 50);
            }
        }
    }
    rr::UIDrawList list;
    // One build before the count starts, so that the first growth of the list's storage is not
    // charged to the measured loop, which reuses the same list.
    root->BuildDrawList(list);
    size_t before = rr::bench::Allocations();
    for (auto _ : state) {
        root->BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
    // An average over the timed builds: 3 allocations in 1000 iterations would show as 0.003, so
    // even a rare one keeps the counter above zero.
    state.counters["allocs_per_build"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UIDrawList200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
