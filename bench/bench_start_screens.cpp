// The start screen, the top bar, the score cards and the prompts: what opening each costs (its
// template instantiated, laid out, and its first frame with the draw list), and what a frame costs
// and allocates while they stand idle. The whole main scene runs in those frames, as in the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "AllocCounter.h"
#include "MatchBench.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogScoreInGame.h"
#include "game/ui/dialogs/DialogSound.h"

namespace rr {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The main scene with its screens, as the game has it once the start screen is up (the match
// manager's own state left as the menus find it: no match running).
struct ScreensBench {
    AtlasRegistry atlases;
    std::unique_ptr<Csv> csv;
    std::unique_ptr<Scene> scene;
    ShellManager* shell = nullptr;
    bool ok = false;

    ScreensBench() {
        std::string error;
        if (!FontLibrary::Init(&error)) return;
        Time::Reset();
        Input::Reset();
        Input::SetScreenSize(720, 1280);
        Prefs::Install(KeyValueStore::InMemory());
        LayOutGameAtlases(atlases);
        UISprite::SetAtlases(&atlases);
        csv = std::make_unique<Csv>();
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        CsvUtils::Load(*csv);
        GlobalCsv::Load(*csv);
        CharacterTemplates::Register(*csv);
        BallTemplates::Register(*csv);
        CourtTemplates::Register(*csv);
        MiscTemplates::Register();
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        scene->Own<PhysicsWorld>();
        BuildMainScene({1});
        GameManager::isFirst = false;
        BackKeyManager::Instance().PopAllFromStack();
        RegisterScreens();
        GameObject* ui = GameObject::Create("UI Root");
        ui->AddComponent<UIRoot>();
        shell = ShellTemplate::Build(ui->transform())->GetComponent<ShellManager>();
        Frames(60);  // the shell's menus made, the start screen and the top bar in place
        ok = true;
    }
    ~ScreensBench() {
        scene.reset();
        CharacterTemplates::Reset();
        BallTemplates::Reset();
        UISprite::SetAtlases(nullptr);
        Prefs::Install(nullptr);
        FontLibrary::Shutdown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Frame(kFrame);
    }
    // Closes every dialog at once (the end of a measured opening, outside the timing).
    void CloseAll() {
        for (const auto& e : BackKeyManager::Instance().stack())
            if (GameObject* o = e._obj.Get()) GameObject::Destroy(o);
        scene->Frame(kFrame);
    }
};

// Opening one dialog: the shell's call (instantiate, Set, Show) and its first frame.
void OpenDialog(benchmark::State& state, const std::function<void(ShellManager*)>& open) {
    ScreensBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    double worstMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        open(b.shell);
        b.scene->Frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
        state.PauseTiming();
        b.CloseAll();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worstMs;
}

void BM_OpenDialogScoreInGame(benchmark::State& state) {
    OpenDialog(state, [](ShellManager* s) { s->ShowDialogScoreInGame([] {}, 3, 2); });
}
void BM_OpenDialogScore1(benchmark::State& state) {
    OpenDialog(state, [](ShellManager* s) { s->ShowDialogScore1(true, nullptr, 5, 2, false); });
}
void BM_OpenDialogExit(benchmark::State& state) {
    OpenDialog(state, [](ShellManager* s) { s->ShowDialogExit(); });
}
void BM_OpenDialogSound(benchmark::State& state) {
    OpenDialog(state, [](ShellManager* s) {
        s->OpenDialog<DialogSound>(DialogSound::kPath, [](DialogSound& d) { d.Set(); });
    });
}
BENCHMARK(BM_OpenDialogScoreInGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDialogScore1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDialogExit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDialogSound)->Unit(benchmark::kMicrosecond);

// Coming back to the start screen (its OnEnter and the top bar's) and the first frame; the
// menus themselves are made once at start-up.
void BM_EnterStartScreen(benchmark::State& state) {
    ScreensBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) {
        b.shell->SetActiveMenu(E_MenuType::StartMenu);
        b.scene->Frame(kFrame);
    }
}
BENCHMARK(BM_EnterStartScreen)->Unit(benchmark::kMicrosecond);

// Making the start screen's and the top bar's trees from their templates (what start-up pays).
void BM_BuildStartScreenTemplates(benchmark::State& state) {
    ScreensBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) {
        GameObject* start = Resources::Instantiate("UI/Menu/StartNewMenu", b.shell->transform());
        GameObject* top = Resources::Instantiate("UI/Menu/TopMenu", b.shell->transform());
        b.scene->Frame(kFrame);
        state.PauseTiming();
        GameObject::Destroy(start);
        GameObject::Destroy(top);
        b.scene->Frame(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildStartScreenTemplates)->Unit(benchmark::kMicrosecond);

// A frame while the screen stands idle: the start screen with the top bar (its labels looking
// at the saved figures twice a second), or a score card over it.
void IdleFrames(benchmark::State& state, bool withCard) {
    ScreensBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    if (withCard) b.shell->ShowDialogScoreInGame([] {}, 1, 0);
    b.Frames(60);  // every animation over
    size_t allocs = 0;
    for (auto _ : state) {
        const size_t before = bench::Allocations();
        b.scene->Frame(kFrame);
        allocs += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
void BM_IdleStartScreenFrame(benchmark::State& state) { IdleFrames(state, false); }
void BM_IdleScoreCardFrame(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_IdleStartScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleScoreCardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr
