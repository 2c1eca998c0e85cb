// The progress road on the start screen, on the real main scene with the shell built as the game
// builds it (the start screen entered at start-up, the road made then):
//   BM_RoadDrag                  a frame of dragging the road up and down across its whole range
//                                (the segments recycled and refilled again and again), after a
//                                first pass over the range; heap allocations per frame must be 0
//   BM_StartScreenIdle           a frame of the start screen left alone (the road's pulse running);
//                                heap allocations per frame must be 0
//   BM_RoadEnter                 entering the start screen again (the road refilled from the saved
//                                data and scrolled to the current node) with its first frame and
//                                the draw list
//   BM_RoadFirstBuild            the road's one-off making of its 48 stones and 48 node items
//   BM_StartScreenVsEmptyFrame   the start screen with the road drawn at 720 x 1280 against an
//                                empty frame (clear and swap) timed in the same run, on the
//                                software rasteriser under Xvfb; the budget is 3 empty frames
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "MatchBench.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/ui/RoadTemplates.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/NewRoadBgItem.h"
#include "game/ui/menus/NewRoadObj.h"
#include "game/ui/menus/StartNewMenu.h"

namespace {

using namespace rr;

constexpr float kDt = 1.f / 60.f;

struct RoadScreen : bench::MatchBench {
    UIRoot* root = nullptr;
    ShellManager* shell = nullptr;
    StartNewMenu* menu = nullptr;
    NewRoadBgItem* road = nullptr;
    bool ok = false;

    // `drawn`: the atlases' pixels too (a window draws them); headless they are only laid out.
    explicit RoadScreen(AtlasRegistry& atlases, bool drawn = false) : MatchBench(false, /*attack=*/false) {
        std::string error;
        if (!FontLibrary::Init(&error)) return;
        BackKeyManager::Instance().PopAllFromStack();
        if (atlases.Atlases().empty()) {
            if (drawn)
                BuildGameAtlases(atlases);
            else
                LayOutGameAtlases(atlases);
        }
        UISprite::SetAtlases(&atlases);
        RegisterScreens();
        GameObject* ui = GameObject::Create("UI Root");
        root = ui->AddComponent<UIRoot>();
        shell = ShellTemplate::Build(ui->transform())->GetComponent<ShellManager>();
        scene->Frame(kDt);  // the shell makes its menus and shows the start screen
        menu = shell->GetMenu<StartNewMenu>(E_MenuType::StartNewMenu);
        road = menu ? menu->roadBgItem.Get() : nullptr;
        ok = road != nullptr && road->isInit;
    }
    ~RoadScreen() {
        UISprite::SetAtlases(nullptr);
        FontLibrary::Shutdown();
    }
    // A player at `level` with a score saved for every level before it.
    void Save(int level) {
        LocalDataManager::SetLocalData(LocalDataType::TaskLevel, level);
        std::vector<int> scores;
        for (int n = 1; n < level; ++n) scores.insert(scores.end(), {n % 5 + 1, n % 3});
        LocalDataManager::SetIntArray(LocalDataType::TaskScore, scores);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Frame(kDt);
    }
};

AtlasRegistry& LaidOut() {
    static AtlasRegistry r;
    return r;
}

void BM_RoadDrag(benchmark::State& state) {
    RoadScreen s(LaidOut());
    if (!s.ok) {
        state.SkipWithError("no start screen with its road (fonts or templates missing)");
        return;
    }
    s.Save(100);  // the third loop: the range reaches back to level 1 and well ahead
    s.menu->OnEnter();
    s.Frames(60);
    // Up to the road's start and down to its far end, over and over: a frame per drag step.
    const float range = s.road->UpperLimit() - s.road->LowerLimit();
    const int half = static_cast<int>(range / (300.f * NewRoadBgItem::speedCoeffDrag)) + 4;
    int step = 0;
    auto frame = [&] {
        const bool up = (step / half) % 2 == 0;
        s.road->OnDrag({0, up ? 300.f : -300.f});
        s.scene->Frame(kDt);
        ++step;
    };
    s.road->OnPress(true);
    for (int i = 0; i < 2 * half; ++i) frame();  // the first pass: every label's picture made once
    size_t recycled = 0;
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        frame();
        recycled += s.road->bgHight != 0.f;
    }
    s.road->OnPress(false);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["range_units"] = range;
    benchmark::DoNotOptimize(recycled);
}
BENCHMARK(BM_RoadDrag)->Unit(benchmark::kMicrosecond);

void BM_StartScreenIdle(benchmark::State& state) {
    RoadScreen s(LaidOut());
    if (!s.ok) {
        state.SkipWithError("no start screen with its road (fonts or templates missing)");
        return;
    }
    s.Save(30);
    s.menu->OnEnter();
    s.Frames(120);
    const size_t before = bench::Allocations();
    for (auto _ : state) s.scene->Frame(kDt);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartScreenIdle)->Unit(benchmark::kMicrosecond);

void BM_RoadEnter(benchmark::State& state) {
    RoadScreen s(LaidOut());
    if (!s.ok) {
        state.SkipWithError("no start screen with its road (fonts or templates missing)");
        return;
    }
    UIDrawList list;
    int level = 60;
    for (auto _ : state) {
        state.PauseTiming();
        s.Save(level);
        level = level == 60 ? 61 : 60;  // a different current node each time
        state.ResumeTiming();
        s.menu->OnEnter();
        s.scene->Frame(kDt);
        s.root->BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_RoadEnter)->Unit(benchmark::kMicrosecond);

void BM_RoadFirstBuild(benchmark::State& state) {
    RoadScreen s(LaidOut());
    if (!s.ok) {
        state.SkipWithError("no start screen with its road (fonts or templates missing)");
        return;
    }
    // The road's own layer made again and again, each time with its 96 objects (the screen's
    // road is left as it is: the stones of several roads on one background cost nothing here).
    for (auto _ : state) {
        NewRoadBgItem* road = RoadTemplates::BuildRoadLayer(s.menu->transform(), 100);
        const bool made = road->FirstInit();
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        for (auto& h : road->roadObj)
            if (h) GameObject::Destroy(h->gameObject());
        GameObject::Destroy(road->gameObject());
        s.scene->Frame(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoadFirstBuild)->Unit(benchmark::kMicrosecond);

void BM_StartScreenVsEmptyFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    WindowConfig wc;
    wc.width = 720;
    wc.height = 1280;
    std::string error;
    auto window = Window::Open(wc, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    AtlasRegistry atlases;
    {
        RoadScreen s(atlases, /*drawn=*/true);
        if (!s.ok) {
            state.SkipWithError("no start screen with its road (fonts or templates missing)");
            return;
        }
        Renderer renderer(*s.scene, true);
        renderer.AddOverlay(&s.root->drawList(), s.root->gameObject());
        s.Save(30);
        s.menu->OnEnter();
        auto clear = [] { return Camera::main() ? Camera::main()->backgroundColor : Color4::Black(); };
        auto frame = [&] {
            window->BeginFrame(clear());
            s.scene->Frame(kDt);
            window->EndFrame();
        };
        for (int i = 0; i < 90; ++i) frame();  // uploads, label pictures, the menu's bring-in done

        // Blocks of empty and of start-screen frames back to back; the figures are medians over
        // the blocks, so both sides of the ratio see the machine as it is at that moment.
        using Clock = std::chrono::steady_clock;
        constexpr int kBlock = 10;
        size_t allocs = 0;
        auto block = [&](bool empty) {
            const size_t allocs0 = bench::Allocations();
            const auto t0 = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                if (empty) {
                    window->BeginFrame(clear());
                    window->EndFrame();
                } else {
                    frame();
                }
            }
            if (!empty) allocs += bench::Allocations() - allocs0;
            return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kBlock;
        };
        std::vector<double> empties, screens;
        for (auto _ : state) {
            empties.push_back(block(true));
            const double ms = block(false);
            screens.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[v.size() / 2];
        };
        const double emptyMs = median(empties), screenMs = median(screens);
        state.counters["empty_ms"] = emptyMs;
        state.counters["start_screen_ms"] = screenMs;
        state.counters["ratio"] = emptyMs > 0 ? screenMs / emptyMs : 0.0;  // the budget is 3
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocs) / static_cast<double>(std::max<size_t>(screens.size(), 1) * kBlock);
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = renderer.stats().triangles;
        state.counters["ui_quads"] = renderer.stats().uiQuads;
        s.scene->Clear();
    }
}
BENCHMARK(BM_StartScreenVsEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(30)->UseManualTime();

}  // namespace
