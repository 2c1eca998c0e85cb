// The renderer on the software rasteriser (llvmpipe under Xvfb) at 720 x 1280: the showcase
// frame (court, ten players with outlines and shadows, ball and trail, effects, the overlay)
// against an empty frame (clear and swap) timed in the same run. The budget: at most four empty
// frames. Also counts heap allocations per showcase frame (0 in a steady scene) and the CPU time
// the rasteriser's own threads spend on one (llvmpipe's fill work, which the wall time hides
// behind its threads). Skipped without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "RasterCpu.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "game/content/models/ShowcaseScene.h"
#include "game/content/sprites/GameAtlases.h"

namespace {

void BM_ShowcaseFrameVsEmptyFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    rr::WindowConfig wc;
    wc.width = 720;
    wc.height = 1280;
    std::string error;
    auto window = rr::Window::Open(wc, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    rr::Time::Reset();
    rr::AtlasRegistry atlases;
    rr::BuildGameAtlases(atlases);
    if (!rr::FontLibrary::Init(&error)) {
        state.SkipWithError(error.c_str());  // labels are part of the frame measured
        return;
    }
    {
        rr::Scene scene;
        scene.MakeCurrent();
        rr::Renderer renderer(scene, true);
        auto show = rr::BuildShowcaseScene(&atlases);
        renderer.AddOverlay(&show->overlay);
        const rr::Color4 clear = show->camera->backgroundColor;
        // Where a showcase frame's time goes: handing the frame to the driver (the game's update
        // and, on a software rasteriser, vertices and triangle set-up on this thread), and the
        // swap (waiting for the rasteriser's threads to finish, then the copy to the window).
        double submitMs = 0, swapMs = 0;
        int frames = 0;
        auto frame = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            window->BeginFrame(clear);
            scene.Frame(1.f / 60.f);
            const auto t1 = std::chrono::steady_clock::now();
            window->EndFrame();
            const auto t2 = std::chrono::steady_clock::now();
            submitMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
            swapMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
            ++frames;
        };
        for (int i = 0; i < 60; ++i) frame();  // uploads, label pictures, pools at full size
        submitMs = swapMs = 0;
        frames = 0;

        // The machine is shared and its speed drifts: each benchmark iteration times a block of
        // empty frames and a block of showcase frames back to back, and the figures are the
        // medians over the blocks, so both sides of the ratio see the same conditions.
        using Clock = std::chrono::steady_clock;
        constexpr int kBlock = 10;
        size_t allocs = 0;
        double rasterMs = 0;
        auto block = [&](bool empty) {
            const double raster0 = empty ? 0 : rr::bench::RasterThreadsCpuMs();  // reads /proc: allocates
            const size_t allocs0 = rr::bench::Allocations();
            auto t0 = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                if (empty) {
                    window->BeginFrame(clear);
                    window->EndFrame();
                } else {
                    frame();
                }
            }
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kBlock;
            if (!empty) {
                allocs += rr::bench::Allocations() - allocs0;
                rasterMs += (rr::bench::RasterThreadsCpuMs() - raster0) / kBlock;
            }
            return ms;
        };
        std::vector<double> empties, shows;
        empties.reserve(static_cast<size_t>(state.max_iterations));
        shows.reserve(static_cast<size_t>(state.max_iterations));
        for (auto _ : state) {
            empties.push_back(block(true));
            const double ms = block(false);
            shows.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[v.size() / 2];
        };
        const double emptyMs = median(empties), showcaseMs = median(shows);
        state.counters["empty_ms"] = emptyMs;
        state.counters["showcase_ms"] = showcaseMs;
        state.counters["raster_cpu_ms"] = rasterMs / static_cast<double>(std::max<size_t>(shows.size(), 1));
        state.counters["submit_ms"] = frames ? submitMs / frames : 0.0;
        state.counters["swap_ms"] = frames ? swapMs / frames : 0.0;
        state.counters["ratio"] = emptyMs > 0 ? showcaseMs / emptyMs : 0.0;  // the budget is 4
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocs) / static_cast<double>(std::max<size_t>(shows.size(), 1) * kBlock);
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = renderer.stats().triangles;
        renderer.RemoveOverlay(&show->overlay);
        show.reset();
        scene.Clear();
    }
    rr::FontLibrary::Shutdown();
}
BENCHMARK(BM_ShowcaseFrameVsEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();

}  // namespace
