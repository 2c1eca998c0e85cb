#pragma once
// The dialog benchmarks' fixture: the main scene headless on the shipped tables, the screen
// templates registered and the shell built as the game builds it, the atlases laid out (not
// drawn), text rendered through the system font. `beforeBoot` runs once the saved data is fresh
// and before anything reads it (a pinned clock, say); the shell then settles for `settleFrames`.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"

namespace rr::bench {

struct ScreenBench {
    std::unique_ptr<Csv> csv;
    std::unique_ptr<Scene> scene;
    AtlasRegistry atlases;
    ShellManager* shell = nullptr;
    UIRoot* root = nullptr;
    bool fonts = false;

    explicit ScreenBench(int settleFrames = 2, const std::function<void()>& beforeBoot = {}) {
        Time::Reset();
        Input::Reset();
        Input::SetScreenSize(720, 1280);
        Prefs::Install(KeyValueStore::InMemory());
        if (beforeBoot) beforeBoot();
        std::string error;
        fonts = FontLibrary::Init(&error);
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
        RegisterScreens();
        scene = std::make_unique<Scene>();
        scene->MakeCurrent();
        scene->Own<PhysicsWorld>();
        scene->Own<AnimationSystem>();
        BuildMainScene({1});
        GameManager::isFirst = false;
        BackKeyManager::Instance().PopAllFromStack();
        GameObject* ui = GameObject::Create("UI Root");
        root = ui->AddComponent<UIRoot>();
        shell = ShellTemplate::Build(ui->transform())->GetComponent<ShellManager>();
        Frames(settleFrames);
    }
    ~ScreenBench() {
        scene.reset();
        CharacterTemplates::Reset();
        BallTemplates::Reset();
        UISprite::SetAtlases(nullptr);
        if (fonts) FontLibrary::Shutdown();
        Prefs::Install(nullptr);
    }
    ScreenBench(const ScreenBench&) = delete;
    ScreenBench& operator=(const ScreenBench&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            scene->Frame(1.f / 60.f);
        }
    }
    // Every dialog open goes, with whatever it led to.
    void CloseAll() {
        if (GameObject* popup = shell->popupsRoot.Get())
            for (Transform* t : popup->transform()->children()) GameObject::Destroy(t->gameObject());
        Frames(1);
    }
};

using OpenScreen = std::function<void(ShellManager*)>;

// Times opening a dialog (made, set up, shown, one frame run) on a fresh `Fixture`; every dialog
// is closed again outside the timing, and `beforeEach` (if any) runs there too.
template <typename Fixture>
void TimeOpening(benchmark::State& state, const OpenScreen& open,
                 const std::function<void()>& beforeEach = {}) {
    Fixture b;
    if (!b.fonts) {
        state.SkipWithError("no font to render the labels with");
        return;
    }
    for (auto _ : state) {
        if (beforeEach) {
            state.PauseTiming();
            beforeEach();
            state.ResumeTiming();
        }
        open(b.shell);
        b.Frames(1);
        state.PauseTiming();
        b.CloseAll();
        state.ResumeTiming();
    }
}

// A frame of a dialog standing idle, `settleFrames` after it opened (past its pop-in, its delayed
// buttons, any glide): the time and the heap allocations per frame (the aim is none).
template <typename Fixture>
void TimeIdleFrames(benchmark::State& state, const OpenScreen& open, int settleFrames = 60 * 8) {
    Fixture b;
    if (!b.fonts) {
        state.SkipWithError("no font to render the labels with");
        return;
    }
    open(b.shell);
    b.Frames(settleFrames);
    const size_t before = Allocations();
    for (auto _ : state) b.Frames(1);
    state.counters["allocs_per_frame"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
}

}  // namespace rr::bench
