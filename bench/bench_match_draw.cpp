// The game's own match frame drawn on the software rasteriser (llvmpipe under Xvfb) at 720 x 1280,
// against an empty frame (clear and swap) timed right after each of its frames: the real game
// booted as a player starts it (start screen, shell, in-match screen over the court), the bot
// holding the finger through league matches. Frames are sorted by what they show:
//   open play  the match running at full speed, nobody dunking
//   dunk       somebody dunking: the dunk camera, slow motion, the dunk's effects
// Each figure is the median over its frames; the ratio divides by the median of the empty frames
// that followed them, so a busy moment of the shared machine falls on both sides alike. Also the
// renderer's counters of the last frame of each kind. Skipped without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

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
    std::vector<double> open, dunk, emptyOpen, emptyDunk;
    Renderer::Stats openStats, dunkStats;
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
                for (int f = 0; f < kMaxFrames && (open.size() < kOpenFrames || dunk.size() < kDunkFrames);
                     ++f) {
                    GameManager* gm = GameManager::Instance;
                    bool dunking = false;
                    if (gm)
                        for (Actor* a : gm->actorList)
                            dunking = dunking || (a && a->MoveType() == E_MoveType::Dunk);
                    const bool playing =
                        gm && gm->State() == GameManager::E_State::GAME && !GameManager::isFirst;
                    const auto t0 = Clock::now();
                    Input::BeginFrame();
                    window->BeginFrame(clear);
                    scene.Frame(1.f / 60.f);
                    window->EndFrame();
                    const auto t1 = Clock::now();
                    window->BeginFrame(clear);
                    window->EndFrame();
                    const auto t2 = Clock::now();
                    // A kind's first frames compile its shaders and upload its pictures: skipped.
                    if (!playing || f < 120) continue;
                    if (dunking) {
                        dunk.push_back(ms(t0, t1));
                        emptyDunk.push_back(ms(t1, t2));
                        dunkStats = booted.renderer->stats();
                    } else if (Time::timeScale > 0.99f) {
                        open.push_back(ms(t0, t1));
                        emptyOpen.push_back(ms(t1, t2));
                        openStats = booted.renderer->stats();
                    }
                }
                state.SetIterationTime(Median(open) / 1000.0);
            }
        }
    }
    Input::SetSource(nullptr);
    window.reset();
    GameApp::Shutdown();
    std::error_code ec;
    fs::remove_all(data, ec);
    const double eo = Median(emptyOpen), ed = Median(emptyDunk);
    state.counters["open_ms"] = Median(open);
    state.counters["dunk_ms"] = Median(dunk);
    state.counters["empty_ms"] = Median([&] {
        std::vector<double> all = emptyOpen;
        all.insert(all.end(), emptyDunk.begin(), emptyDunk.end());
        return all;
    }());
    state.counters["open_ratio"] = eo > 0 ? Median(open) / eo : 0.0;
    state.counters["dunk_ratio"] = ed > 0 ? Median(dunk) / ed : 0.0;
    state.counters["open_frames"] = static_cast<double>(open.size());
    state.counters["dunk_frames"] = static_cast<double>(dunk.size());
    state.counters["open_triangles"] = openStats.triangles;
    state.counters["open_draw_calls"] = openStats.drawCalls;
    state.counters["open_ui_quads"] = openStats.uiQuads;
    state.counters["dunk_triangles"] = dunkStats.triangles;
    state.counters["dunk_draw_calls"] = dunkStats.drawCalls;
    state.counters["dunk_ui_quads"] = dunkStats.uiQuads;
}
BENCHMARK(BM_MatchDrawnFrameVsEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
