#include "game/GameApp.h"

#include <future>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/host/DesktopHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/host/Host.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/characters/DunkContentCheck.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/sounds/GameSounds.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/data/Csv.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/TableError.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/Platform.h"

namespace rr {

bool GameApp::PrepareFiles(const GameOptions& opt, std::string* error) {
    if (!opt.dataDir.empty()) Paths::SetDataDirOverride(opt.dataDir);
    const std::string dataDir = Paths::DataDir();
    if (!Paths::EnsureWritableDir(dataDir, error)) {
        if (error) *error = "the data folder is not usable: " + *error;
        return false;
    }
    // The log folder is a convenience: without it the log still goes to the terminal.
    std::string logError;
    const std::string logDir = opt.dataDir.empty() ? Paths::StateDir() : dataDir;
    if (Paths::EnsureWritableDir(logDir, &logError)) {
        Log::OpenFile(logDir + "/rimrumble.log");
        Platform::SetAnalyticsFolder(logDir);
    } else {
        Log::Warn("no log file: ", logError);
    }
    auto opened = KeyValueStore::OpenFile(dataDir + "/save.db");
    if (!opened.store) {
        if (error) *error = "cannot open the saved data in '" + dataDir + "': " + opened.error;
        return false;
    }
    if (!opened.movedAside.empty()) {
        // Said once, on the terminal and in the log (the store already logged the details).
        Log::Warn("your old saved data was kept at '", opened.movedAside, "'");
    }
    Prefs::Install(std::move(opened.store));
    return true;
}

namespace {
// Drawn once at start-up and kept for the whole run: every sprite widget points into it.
AtlasRegistry& Atlases() {
    static AtlasRegistry r;
    return r;
}

// The tuning tables, read once and shared read-only by every query for the whole run.
std::unique_ptr<Csv>& Tables() {
    static std::unique_ptr<Csv> t;
    return t;
}

bool LoadTables(std::string* error) {
    try {
        // The court reward map belongs to the match manager; until it exists the hook stays
        // unwired and a query that needs it says so instead of guessing.
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        auto csv = std::make_unique<Csv>();
        CsvUtils::Load(*csv);
        GlobalCsv::Load(*csv);
        CharacterTemplates::Register(*csv);
        BallTemplates::Register(*csv);
        CourtTemplates::Register(*csv);
        MiscTemplates::Register();
        CheckDunkContent(*csv);
        Tables() = std::move(csv);
        const auto& area = GlobalCsv::Get().dunkAreaNum;
        HelpUtil::ApplyDunkArea(area[0], area[1]);
        CsvUtils::InitFirst();
    } catch (const TableError& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}
}  // namespace

bool GameApp::Boot(Scene& scene, const GameOptions& opt, std::string* error) {
    scene.MakeCurrent();
    Random::Seed(opt.seed);
    Log::Info("boot: seed ", opt.seed, opt.headless ? ", headless" : "");
    // Sounds are synthesised while the atlases are drawn: start-up pays for the longer of the two.
    auto sounds = std::async(std::launch::async, [] { return SynthesiseGameSounds(); });
    AudioEngine::Install(AudioEngine::Create(opt.headless ? AudioEngine::Kind::Silent : AudioEngine::Kind::Device));
    // Text is part of every screen: without a font the game cannot be played, so say which
    // setting fixes it and stop.
    if (!FontLibrary::Init(error) || !LoadTables(error)) {
        sounds.wait();
        return false;
    }
    if (Atlases().Atlases().empty()) BuildGameAtlases(Atlases());
    UISprite::SetAtlases(&Atlases());

    // Headless, the renderer keeps its maths and draws nothing.
    Renderer* renderer = scene.Own<Renderer>(!opt.headless);
    scene.Own<PhysicsWorld>();
    scene.Own<AnimationSystem>();
    AddAudioManager(GameObject::Create("AudioManager"), sounds.get());

    // The host bridge: the desktop stands in for the phone's activity (ads as placeholders,
    // analytics to the log folder), headless too, so a test run goes through the same calls.
    Host::Install(std::make_unique<DesktopHost>());
    Platform::Instance();

    BuildMainScene({});
    GameObject* ui = GameObject::Create("UI Root");
    auto* root = ui->AddComponent<UIRoot>();
    renderer->AddOverlay(&root->drawList(), ui);
    return true;
}

void GameApp::Shutdown() {
    // The scene is gone by now; the host goes after the Platform that held it.
    Host::Install(nullptr);
    AudioEngine::Install(nullptr);  // closes the sound device
    Tables().reset();
    UISprite::SetAtlases(nullptr);
    FontLibrary::Shutdown();
    Prefs::Install(nullptr);
    Log::CloseFile();
}

}  // namespace rr
