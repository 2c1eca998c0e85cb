// The shop's cost, on the main scene with its screens as the game builds them (fonts, the
// atlases laid out, the shell and its menus, the model stage, the silent audio): opening a shop
// menu (the switch, the first frame and the interface's draw list; the character shop's first
// opening also makes its twelve models and its panel), paging through the items, and a frame
// with the shop open and idle. The heap allocations are counted per page and per idle frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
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
#include "game/content/fx/FxTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/sounds/GameSounds.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/ui/ScreenTemplates.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/content/ui/ShotItemTemplate.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/BallRot.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/QualityManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/ShopBallMenu.h"
#include "game/ui/menus/ShopItem.h"
#include "game/ui/menus/ShopMenu.h"

namespace {

using rr::E_MenuType;

constexpr float kFrame = 1.f / 60.f;

E_MenuType MenuOf(int64_t kind) {
    return kind == 0   ? E_MenuType::ShopRoleMenu
           : kind == 1 ? E_MenuType::ShopBallMenu
                       : E_MenuType::ShopSceneMenu;
}

struct ShopBench {
    std::unique_ptr<rr::Csv> csv;
    rr::AtlasRegistry atlases;
    std::unique_ptr<rr::Scene> scene;
    rr::UIRoot* ui = nullptr;
    rr::ShellManager* shell = nullptr;
    rr::UIDrawList list;
    bool ok = false;

    ShopBench() {
        rr::Time::Reset();
        rr::Input::Reset();
        rr::Input::SetScreenSize(720, 1280);
        rr::Prefs::Install(rr::KeyValueStore::InMemory());
        rr::QualityManager::SetDeviceFigures(rr::DeviceFigures{512, 2048, 720});
        rr::QualityManager::Reset();
        std::string error;
        if (!rr::FontLibrary::Init(&error)) return;
        rr::AudioEngine::Install(rr::AudioEngine::Create(rr::AudioEngine::Kind::Silent));
        rr::LocalDataManager::ConnectPlatform();
        csv = std::make_unique<rr::Csv>();
        rr::CsvUtils::SetSaved(rr::CsvSaved::FromLocalData(nullptr));
        rr::CsvUtils::Load(*csv);
        rr::GlobalCsv::Load(*csv);
        rr::CharacterTemplates::Register(*csv);
        rr::BallTemplates::Register(*csv);
        rr::CourtTemplates::Register(*csv);
        rr::MiscTemplates::Register();
        rr::ShotItemTemplate::Register();
        rr::FxTemplates::Register();
        rr::RegisterScreens();
        rr::LayOutGameAtlases(atlases);
        rr::UISprite::SetAtlases(&atlases);
        scene = std::make_unique<rr::Scene>();
        scene->MakeCurrent();
        scene->Own<rr::PhysicsWorld>();
        scene->Own<rr::AnimationSystem>();
        rr::AddAudioManager(rr::GameObject::Create("AudioManager"), rr::DeferredGameSounds());
        rr::BuildMainScene({1});
        rr::GameObject* root = rr::GameObject::Create("UI Root");
        ui = root->AddComponent<rr::UIRoot>();
        shell = rr::ShellTemplate::Build(root->transform())->GetComponent<rr::ShellManager>();
        // As at the game's launch: the match manager's start-up (with the characters' animation
        // sets it makes then), then the shell makes its menus; then past the launch cover.
        rr::GameManager::isFirst = true;
        Frame();
        rr::GameManager::isFirst = false;
        ok = true;
    }
    ~ShopBench() {
        scene.reset();
        rr::UISprite::SetAtlases(nullptr);
        rr::CharacterTemplates::Reset();
        rr::BallTemplates::Reset();
        rr::AudioEngine::Install(nullptr);
        rr::FontLibrary::Shutdown();
        rr::QualityManager::SetDeviceFigures(std::nullopt);
        rr::QualityManager::Reset();
        rr::Prefs::Install(nullptr);
    }
    ShopBench(const ShopBench&) = delete;
    ShopBench& operator=(const ShopBench&) = delete;

    // One frame as the game draws it: the scene, then the interface's draw list.
    void Frame() {
        rr::Input::BeginFrame();
        scene->Frame(kFrame);
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    rr::ShopItem* Item(E_MenuType m) const {
        auto* menu = shell->GetMenu<rr::ShopMenu>(m);
        return menu ? menu->shopItem.Get() : nullptr;
    }
};

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The first opening of a shop menu in a run: the character shop makes its models and panel here.
void BM_ShopOpenFirst(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<ShopBench>();
        if (!b->ok) {
            state.SkipWithError("no font");
            return;
        }
        // The start screen at rest, as when a player first taps its shop button (the frames
        // right after the launch carry the start-up's own deferred work).
        b->Frames(120);
        state.ResumeTiming();
        b->shell->SetActiveMenu(MenuOf(state.range(0)));
        b->Frame();
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpenFirst)->Arg(0)->Arg(1)->Arg(2)->Iterations(8)->Unit(benchmark::kMillisecond);

// What the ball shop adds to the start-up: its twelve models, their shadows and trails, and its
// panel, made when the shell makes its menus.
void BM_ShopBallMenuAtStartUp(benchmark::State& state) {
    ShopBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) {
        rr::GameObject* menu = rr::Resources::Instantiate("UI/Menu/ShopBallMenu", b.shell->transform());
        if (auto* m = menu ? menu->GetComponent<rr::ShopMenu>() : nullptr) m->Init();
        state.PauseTiming();
        rr::GameObject::Destroy(menu);
        for (const rr::ObjectHandle& ball :
             static_cast<rr::ShopBallMenu*>(menu->GetComponent<rr::ShopMenu>())->ballList)
            if (rr::GameObject* o = ball.Get()) {
                if (auto* spin = o->GetComponent<rr::BallRot>())
                    if (rr::GameObject* shadow = spin->shadow.Get()) rr::GameObject::Destroy(shadow);
                rr::GameObject::Destroy(o);
            }
        b.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopBallMenuAtStartUp)->Iterations(20)->Unit(benchmark::kMillisecond);

// Opening a shop menu already made (every later visit, and every tab switch): the switch from
// another shop menu, the first frame and the draw list.
void BM_ShopOpen(benchmark::State& state) {
    ShopBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    const E_MenuType target = MenuOf(state.range(0));
    const E_MenuType other =
        target == E_MenuType::ShopRoleMenu ? E_MenuType::ShopBallMenu : E_MenuType::ShopRoleMenu;
    for (E_MenuType m : {E_MenuType::ShopRoleMenu, E_MenuType::ShopBallMenu, E_MenuType::ShopSceneMenu}) {
        b.shell->SetActiveMenu(m);
        b.Frames(30);
    }
    for (auto _ : state) {
        b.shell->SetActiveMenu(other);
        b.Frames(30);
        const auto t0 = std::chrono::steady_clock::now();
        b.shell->SetActiveMenu(target);
        b.Frame();
        state.SetIterationTime(Seconds(t0));
    }
}
BENCHMARK(BM_ShopOpen)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

// One page to the right and the frame after it, once every item has been shown once.
void BM_ShopPaging(benchmark::State& state) {
    ShopBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    const E_MenuType menu = MenuOf(state.range(0));
    b.shell->SetActiveMenu(menu);
    b.Frames(30);
    rr::ShopItem* item = b.Item(menu);
    if (!item) {
        state.SkipWithError("no panel");
        return;
    }
    // The first pass: every model, court and label on show once.
    for (size_t i = 0; i < 2 * item->indexList.size(); ++i) {
        item->RightAction();
        b.Frames(2);
    }
    const size_t before = rr::bench::Allocations();
    for (auto _ : state) {
        item->RightAction();
        b.Frame();
    }
    state.counters["allocs_per_page"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShopPaging)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A frame with the shop open and nobody touching it (the model turning, its idle poses, the
// video button looked at once a second).
void BM_ShopIdleFrame(benchmark::State& state) {
    ShopBench b;
    if (!b.ok) {
        state.SkipWithError("no font");
        return;
    }
    b.shell->SetActiveMenu(MenuOf(state.range(0)));
    b.Frames(600);  // past the bring-in and the first idle poses
    const size_t before = rr::bench::Allocations();
    for (auto _ : state) b.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShopIdleFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
