// The game's own match frame drawn on the software rasteriser (llvmpipe under Xvfb) at 720 x 1280,
// against an empty frame (clear and swap) timed right after each of its frames: the real game
// booted as a player starts it (start screen, shell, in-match screen over the court), the bot
// holding the finger through league matches. Frames are sorted by what they show:
//   open play  the match running at full speed, nobody dunking
//   dunk       somebody dunking: the dunk camera, slow motion, the dunk's effects
// Each figure is the median over its frames; the ratio divides by the median of the empty frames
// that followed them, so a busy moment of the shared machine falls on both sides alike. Also, per
// kind: the CPU time of the rasteriser's threads per frame (the pixels' cost, steady under load),
// the time to hand the frame over (the game's update, the renderer's submission) and to swap, and
// the renderer's counters of the last frame. Skipped without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "RasterCpu.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "game/GameApp.h"
#include "game/bot/PlayerBot.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"

namespace {

using namespace rr;

// This thread's CPU time: what handing a frame over costs it, however busy the machine is.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_MatchDrawnFrameVsEmptyFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("rr-bench-draw-" + std::to_string(::getpid()));
    GameOptions opt;
    opt.seed = 5;
    opt.dataDir = data.string();
    std::string error;
    if (!GameApp::PrepareFiles(opt, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Straight into league matches: the tutorial's steps field one or two players, not ten.
    LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
    WindowConfig wc;
    wc.width = 720;
    wc.height = 1280;
    auto window = Window::Open(wc, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayerBot bot(opt.seed);
    Input::SetSource(&bot);
    struct Kind {
        std::vector<double> frames, empties;
        double rasterMs = 0, submitMs = 0, submitCpuMs = 0, swapMs = 0;
        Renderer::Stats stats;
    } open, dunk;
    {
        Scene scene;
        if (!GameApp::Load(opt, &error)) {
            state.SkipWithError(error.c_str());
        } else {
            BootedGame booted;
            GameApp::Boot(scene, opt, &booted);
            const Color4 clear = Color4::Hex(0x1B2A4A);
            using Clock = std::chrono::steady_clock;
            auto ms = [](Clock::time_point a, Clock::time_point b) {
                return std::chrono::duration<double, std::milli>(b - a).count();
            };
            // Enough frames of each kind for steady medians, within a bound on the whole run.
            constexpr size_t kOpenFrames = 600, kDunkFrames = 240;
            constexpr int kMaxFrames = 60 * 60 * 6;
            for (auto _ : state) {
                for (int f = 0;
                     f < kMaxFrames && (open.frames.size() < kOpenFrames || dunk.frames.size() < kDunkFrames);
                     ++f) {
                    GameManager* gm = GameManager::Instance;
                    bool dunking = false;
                    if (gm)
                        for (Actor* a : gm->actorList)
                            dunking = dunking || (a && a->MoveType() == E_MoveType::Dunk);
                    const bool playing =
                        gm && gm->State() == GameManager::E_State::GAME && !GameManager::isFirst;
                    const double raster0 = bench::RasterThreadsCpuMs();
                    const double cpu0 = ThreadCpuMs();
                    const auto t0 = Clock::now();
                    Input::BeginFrame();
                    window->BeginFrame(clear);
                    scene.Frame(1.f / 60.f);
                    const auto t1 = Clock::now();
                    const double cpu1 = ThreadCpuMs();
                    window->EndFrame();
                    const auto t2 = Clock::now();
                    const double raster1 = bench::RasterThreadsCpuMs();
                    const auto t3 = Clock::now();
                    window->BeginFrame(clear);
                    window->EndFrame();
                    const auto t4 = Clock::now();
                    // The first frames compile shaders and upload pictures: not counted.
                    if (!playing || f < 120) continue;
                    Kind* k = dunking ? &dunk : Time::timeScale > 0.99f ? &open : nullptr;
                    if (!k) continue;  // the slow moment after a dunk's high point
                    k->frames.push_back(ms(t0, t2));
                    k->empties.push_back(ms(t3, t4));
                    k->rasterMs += raster1 - raster0;
                    k->submitMs += ms(t0, t1);
                    k->submitCpuMs += cpu1 - cpu0;
                    k->swapMs += ms(t1, t2);
                    k->stats = booted.renderer->stats();
                }
                state.SetIterationTime(Median(open.frames) / 1000.0);
            }
        }
    }
    Input::SetSource(nullptr);
    window.reset();
    GameApp::Shutdown();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::vector<double> empties = open.empties;
    empties.insert(empties.end(), dunk.empties.begin(), dunk.empties.end());
    state.counters["empty_ms"] = Median(empties);
    for (const auto& [name, k] : {std::pair{"open", &open}, std::pair{"dunk", &dunk}}) {
        const std::string n = name;
        const double frames = std::max<double>(static_cast<double>(k->frames.size()), 1);
        const double empty = Median(k->empties);
        state.counters[n + "_ms"] = Median(k->frames);
        state.counters[n + "_ratio"] = empty > 0 ? Median(k->frames) / empty : 0.0;
        state.counters[n + "_frames"] = static_cast<double>(k->frames.size());
        state.counters[n + "_raster_cpu_ms"] = k->rasterMs / frames;
        state.counters[n + "_submit_ms"] = k->submitMs / frames;
        state.counters[n + "_submit_cpu_ms"] = k->submitCpuMs / frames;
        state.counters[n + "_swap_ms"] = k->swapMs / frames;
        state.counters[n + "_triangles"] = k->stats.triangles;
        state.counters[n + "_draw_calls"] = k->stats.drawCalls;
        state.counters[n + "_ui_quads"] = k->stats.uiQuads;
    }
}
BENCHMARK(BM_MatchDrawnFrameVsEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
