// The in-match screen, headless on the real main scene with the shell built as the game builds it:
//   BM_HudBuild            making the screen from its template (once, at start-up) and its first
//                          draw list as a league match shows it (every label rendered)
//   BM_HudOpen             entering it for a match: the league match it starts (ball, both teams
//                          of five, key), the panel's new texts and the first draw list
//   BM_HudFrameLeague      its per-frame update in a league match: the clock, the ball's pin
//                          following a ball off screen
//   BM_HudFrameTutorial    the same in the tutorial's steal step: the pointer, the hint text and
//                          the court's trail of markers
//   BM_HudDrawList         the UI draw list of a match frame with the HUD up
// The frame benchmarks report heap allocations per frame, which must be 0 (the clock's text
// changes once a second and no string is built for it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocCounter.h"
#include "MatchBench.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/ui/GameMenuTemplate.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/modes/ModeStateManager.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/ArrowItem.h"
#include "game/ui/menus/GameMenu.h"

namespace {

using namespace rr;

struct HudMatch : bench::MatchBench {
    UIRoot* root = nullptr;
    ShellManager* shell = nullptr;
    GameMenu* hud = nullptr;
    bool ok = false;

    HudMatch() {
        std::string error;
        if (!FontLibrary::Init(&error)) return;
        BackKeyManager::Instance().PopAllFromStack();
        // Laid out, not drawn: the widgets find their sprites as in the game.
        if (Atlases().Atlases().empty()) LayOutGameAtlases(Atlases());
        UISprite::SetAtlases(&Atlases());
        RegisterScreens();
        GameObject* ui = GameObject::Create("UI Root");
        root = ui->AddComponent<UIRoot>();
        shell = ShellTemplate::Build(ui->transform())->GetComponent<ShellManager>();
        scene->Frame(1.f / 60.f);  // the shell makes its menus
        hud = shell->GetMenu<GameMenu>(E_MenuType::GameMenu);
        ok = hud != nullptr;
    }
    ~HudMatch() {
        UISprite::SetAtlases(nullptr);
        FontLibrary::Shutdown();
    }
    static AtlasRegistry& Atlases() {
        static AtlasRegistry r;
        return r;
    }

    // A match entered as the start menu enters it, and played past its first-use costs.
    void Enter(bool league, int tutorNum = 0) {
        LocalDataManager::SetLocalData(LocalDataType::Tutor, league);
        LocalDataManager::SetLocalData(LocalDataType::FirstWholeMatch, league);
        ModeStateManager::Instance->tutorNum = tutorNum;
        ModeStateManager::Instance->InitTimeMode(-1);
        shell->SetActiveMenu(E_MenuType::GameMenu);
        for (int i = 0; i < 60; ++i) scene->Frame(1.f / 60.f);
        if (hud->IsStepBoxShown()) hud->StepStart(hud->stepBox, true);
    }
    // The ball held still at a point of the view.
    void BallAt(const Vec3& viewport) {
        Ball* ball = Ball::Instance;
        Camera* cam = GameCamera::Instance ? GameCamera::Instance->MainCamera : nullptr;
        if (!ball || !cam) return;
        if (ball->body) ball->body->SetKinematic(true);
        ball->transform()->SetPosition(cam->ViewportToWorldPoint(viewport));
    }
    // One HUD frame: the menu's own update and its pointers'.
    void HudFrame() {
        hud->Update();
        hud->arrowItem->Update();
    }
};

void ReportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_HudBuild(benchmark::State& state) {
    HudMatch m;
    if (!m.ok) {
        state.SkipWithError("no in-match screen (fonts or templates missing)");
        return;
    }
    UIDrawList list;
    for (auto _ : state) {
        GameObject* built = Resources::Instantiate(GameMenuTemplate::kPath, m.root->transform());
        // As a league match shows it: the panel with its texts, the hand.
        auto* g = built->GetComponent<GameMenu>();
        g->leagueObj->SetActive(true);
        g->handObj->gameObject()->SetActive(true);
        g->leagueLabelName[0]->SetText("Player");
        g->leagueLabelName[1]->SetText("Rival");
        m.root->BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
        state.PauseTiming();
        GameObject::Destroy(built);
        m.scene->Frame(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_HudBuild)->Unit(benchmark::kMicrosecond);

void BM_HudOpen(benchmark::State& state) {
    HudMatch m;
    if (!m.ok) {
        state.SkipWithError("no in-match screen (fonts or templates missing)");
        return;
    }
    LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
    UIDrawList list;
    int match = 0;
    for (auto _ : state) {
        // A new opponent each time, and the last match's score on the panel: the texts change.
        state.PauseTiming();
        ModeStateManager::Instance->timeModeName[0] = "Rival " + std::to_string(match % 50);
        m.shell->SetTimeScore(match % 7, 3);
        ++match;
        state.ResumeTiming();
        m.shell->SetActiveMenu(E_MenuType::GameMenu);
        m.root->BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
        state.PauseTiming();
        m.scene->Frame(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_HudOpen)->Unit(benchmark::kMicrosecond);

void BM_HudFrameLeague(benchmark::State& state) {
    HudMatch m;
    if (!m.ok) {
        state.SkipWithError("no in-match screen (fonts or templates missing)");
        return;
    }
    m.Enter(true);
    m.BallAt({-0.3f, 0.6f, 150});  // off the left edge: the pin follows it
    for (int i = 0; i < 120; ++i) m.HudFrame();
    const size_t before = bench::Allocations();
    int frame = 0;
    for (auto _ : state) {
        // The clock moves as in play: its text turns over every 40 frames.
        m.gm->gameTime = static_cast<float>(frame++ % 2400) / 60.f;
        m.HudFrame();
    }
    ReportAllocations(state, before);
    state.counters["pin_shown"] = m.hud->arrowItem->ballArrow->gameObject()->activeSelf() ? 1 : 0;
}
BENCHMARK(BM_HudFrameLeague)->Unit(benchmark::kMicrosecond);

void BM_HudFrameTutorial(benchmark::State& state) {
    HudMatch m;
    if (!m.ok) {
        state.SkipWithError("no in-match screen (fonts or templates missing)");
        return;
    }
    m.Enter(false, 2);
    // The opponent holds the ball: the strike hint, its pointer and the trail to him.
    Actor* enemy = m.gm->actorList.size() > 1 ? m.gm->actorList[1] : nullptr;
    if (enemy && Ball::Instance) Ball::Instance->SetCatcher(enemy);
    for (int i = 0; i < 120; ++i) m.HudFrame();
    const size_t before = bench::Allocations();
    for (auto _ : state) m.HudFrame();
    ReportAllocations(state, before);
    state.SetLabel(m.hud->arrowItem->labelNew->text());
}
BENCHMARK(BM_HudFrameTutorial)->Unit(benchmark::kMicrosecond);

void BM_HudDrawList(benchmark::State& state) {
    HudMatch m;
    if (!m.ok) {
        state.SkipWithError("no in-match screen (fonts or templates missing)");
        return;
    }
    m.Enter(true);
    m.BallAt({-0.3f, 0.6f, 150});
    for (int i = 0; i < 30; ++i) m.scene->Frame(1.f / 60.f);
    UIDrawList list;
    m.root->BuildDrawList(list);
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        m.root->BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
    ReportAllocations(state, before);
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
