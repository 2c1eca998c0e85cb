// The match's effects.
//
// BM_FxManagerSteadyFrame: one headless frame of a busy attack's effects (the pools made by
// InitFx; every few frames a knock-down, a spawn glow, the fire, a score), the particles and
// ribbons simulated: the time per frame and the heap allocations per frame (0: the pools and
// the emitters' particle pools are made once).
//
// BM_FxPreviewFrameVsEmptyFrame: the `--preview fx` view drawn on the software rasteriser
// (llvmpipe under Xvfb) at 720 x 1280, against an empty frame and the `--preview match` view
// timed in the same run, the figures medians over blocks of frames. Skipped without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/ContentPreview.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/fx/FxPreview.h"
#include "game/content/fx/FxTemplates.h"
#include "game/data/Csv.h"
#include "game/presentation/FxManager.h"

namespace {

void BM_FxManagerSteadyFrame(benchmark::State& state) {
    rr::Time::Reset();
    rr::FxTemplates::Register();
    {
        rr::Scene scene;
        scene.MakeCurrent();
        std::vector<rr::Transform*> points;
        for (int i = 0; i < rr::FxManager::kPointCount; ++i) {
            rr::GameObject* p = rr::GameObject::Create("Point");
            p->transform()->SetPosition({-90.f + 20.f * static_cast<float>(i), 0.5f, i < 5 ? -300.f : 300.f});
            points.push_back(p->transform());
        }
        rr::GameObject* player = rr::GameObject::Create("Player 1");
        player->transform()->SetLocalScale({3, 3, 3});
        auto* fx = rr::GameObject::Create("GameRoot")->AddComponent<rr::FxManager>();
        fx->match.playerObject = [player] { return player; };
        fx->match.courtPoint = [&points](int i) { return points[static_cast<size_t>(i)]; };
        fx->InitFx();
        int frame = 0;
        auto step = [&] {
            // The player runs a lap, and the attack's moments come round on their own beats.
            const float t = static_cast<float>(frame) / 60.f;
            player->transform()->SetPosition({100.f * std::sin(t), 0, 200.f * std::cos(t * 0.5f)});
            if (frame % 7 == 0) fx->ShowBump({static_cast<float>(frame % 90), 0, 0});
            if (frame % 50 == 0) fx->ShowFire();
            if (frame % 90 == 0) fx->ShotAction(frame % 180 == 0);
            if (frame % 120 == 0) fx->HighAction(frame % 240 == 0);
            if (frame % 30 == 0) fx->ShowBornFx(frame / 30 % rr::FxManager::kPointCount);
            scene.Frame(1.f / 60.f);
            ++frame;
        };
        for (int i = 0; i < 600; ++i) step();  // every effect shown at least once
        const size_t allocs0 = rr::bench::Allocations();
        size_t frames = 0;
        for (auto _ : state) {
            step();
            ++frames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(rr::bench::Allocations() - allocs0) /
                                             static_cast<double>(std::max<size_t>(frames, 1));
        state.counters["shown"] = fx->ShownCount();
        scene.Clear();
    }
    rr::FxTemplates::Reset();
}
BENCHMARK(BM_FxManagerSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_FxPreviewFrameVsEmptyFrame(benchmark::State& state) {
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
    auto csv = std::make_unique<rr::Csv>();
    rr::CharacterTemplates::Register(*csv);
    rr::BallTemplates::Register(*csv);
    rr::CourtTemplates::Register(*csv);
    rr::FxTemplates::Register();

    // One view in its own scene and renderer; its frames drawn in blocks.
    struct View {
        std::unique_ptr<rr::Scene> scene;
        std::unique_ptr<rr::Renderer> renderer;
        rr::Color4 clear;
    };
    auto make = [](bool fx) {
        View v;
        v.scene = std::make_unique<rr::Scene>();
        v.scene->MakeCurrent();
        v.renderer = std::make_unique<rr::Renderer>(*v.scene, true);
        rr::Camera* cam = fx ? rr::BuildFxPreview().camera : rr::BuildContentPreview({}).camera;
        v.clear = cam->backgroundColor;
        return v;
    };
    rr::Time::Reset();
    View match = make(false), fx = make(true);
    constexpr int kBlock = 10;
    size_t allocs = 0;
    auto frame = [&](View& v) {
        v.scene->MakeCurrent();
        window->BeginFrame(v.clear);
        v.scene->Frame(1.f / 60.f);
        window->EndFrame();
    };
    using Clock = std::chrono::steady_clock;
    auto block = [&](View* v, bool count) {
        const size_t allocs0 = rr::bench::Allocations();
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            if (v) {
                frame(*v);
            } else {
                window->BeginFrame(fx.clear);
                window->EndFrame();
            }
        }
        if (count) allocs += rr::bench::Allocations() - allocs0;
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kBlock;
    };
    // Uploads, label pictures and pools at full size, and every effect of the fx view shown once
    // (its beats come round within 4 s).
    for (int i = 0; i < 60; ++i) frame(match);
    for (int i = 0; i < 260; ++i) frame(fx);
    std::vector<double> empties, matches, fxs;
    for (auto _ : state) {
        empties.push_back(block(nullptr, false));
        matches.push_back(block(&match, false));
        const double ms = block(&fx, true);
        fxs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double emptyMs = median(empties), matchMs = median(matches), fxMs = median(fxs);
    state.counters["empty_ms"] = emptyMs;
    state.counters["match_ms"] = matchMs;
    state.counters["fx_ms"] = fxMs;
    state.counters["match_ratio"] = emptyMs > 0 ? matchMs / emptyMs : 0.0;
    state.counters["fx_ratio"] = emptyMs > 0 ? fxMs / emptyMs : 0.0;
    state.counters["fx_allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<size_t>(fxs.size(), 1) * kBlock);
    state.counters["fx_draw_calls"] = fx.renderer->stats().drawCalls;
    state.counters["fx_triangles"] = fx.renderer->stats().triangles;
    state.counters["match_triangles"] = match.renderer->stats().triangles;
    fx.scene->MakeCurrent();
    fx.scene->Clear();
    fx.renderer.reset();
    fx.scene.reset();
    match.scene->MakeCurrent();
    match.scene->Clear();
    match.renderer.reset();
    match.scene.reset();
    rr::FxTemplates::Reset();
    rr::CharacterTemplates::Reset();
    rr::BallTemplates::Reset();
}
BENCHMARK(BM_FxPreviewFrameVsEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(30)->UseManualTime();

}  // namespace
