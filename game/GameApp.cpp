#include "game/GameApp.h"

#include <future>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WarmUp.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/GameEngineContent.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/characters/DunkContentCheck.h"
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
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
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
        if (!Log::OpenFile(logDir + "/rimrumble.log"))
            Log::Warn("no log file: cannot open ", logDir, "/rimrumble.log");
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
// Laid out once at start-up and kept for the whole run: every sprite widget points into it.
// An atlas is drawn when a frame first shows one of its sprites, or ahead of that in the
// background once the window's first frame is up; headless, never.
AtlasRegistry& Atlases() {
    static AtlasRegistry r;
    return r;
}

// The game's sounds, measured by Load for the scene Boot builds.
GameSoundClips& Sounds() {
    static GameSoundClips s;
    return s;
}

// The tuning tables, read once and shared read-only by every query for the whole run.
std::unique_ptr<Csv>& Tables() {
    static std::unique_ptr<Csv> t;
    return t;
}

// The simulated players' names: without them every ranking and league opponent would be a
// guest, which is no way to ship. Stops the start like a broken table does.
void CheckPlayerNames() {
    const char* path = FakeRankManager::kNamesPath;
    const auto text = Assets::LoadText(path);
    if (!text)
        throw TableError("PlayerNames", 0, "", "",
                         std::string("cannot be loaded (no resource \"") + path + "\")");
    if (FakeRankManager::SplitNames(*text).empty())
        throw TableError("PlayerNames", 0, "", "", "holds no names");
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
        ShotItemTemplate::Register();
        FxTemplates::Register();
        RegisterScreens();
        CheckDunkContent(*csv);
        CheckPlayerNames();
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

// Every screen is built once, in a scene of its own, so that a layout missing a widget its code
// needs stops the start with the layout and the widget named, not a player's first visit.
bool CheckScreenLayouts(std::string* error) {
    Scene* previous = Scene::Current();
    std::vector<std::string> problems;
    {
        Scene check;
        check.MakeCurrent();
        problems = CheckScreens();
    }
    if (previous) previous->MakeCurrent();
    if (problems.empty()) return true;
    if (error) {
        *error = "a screen layout is broken:";
        for (const std::string& p : problems) *error += "\n  " + p;
    }
    return false;
}

// In the window, what the first frame did not need is made ready behind it: the sounds a player
// hears first, then every atlas, then the other sounds. Each would otherwise be made at its first
// use, on the main thread: the menu music alone is about 10 ms, a hitch when it starts.
void WarmUpBehindTheFirstFrame(Scene& scene, const GameSoundClips& sounds) {
    auto* warm = scene.Own<WarmUp>(1);
    const auto& order = GameSoundsByFirstUse();
    constexpr size_t kHeardFirst = 4;  // the menu music and the three interface sounds
    auto addSound = [&](SoundIds id) {
        if (auto clip = sounds[static_cast<size_t>(id)]) warm->Add([clip] { clip->Render(); });
    };
    for (size_t i = 0; i < kHeardFirst; ++i) addSound(order[i]);
    for (const Atlas& atlas : Atlases().Atlases()) warm->Add([&atlas] { atlas.GetImage(); });
    for (TexturePtr panel : BallTemplates::PanelTextures()) warm->Add([panel] { panel->Paint(); });
    for (size_t i = kHeardFirst; i < order.size(); ++i) addSound(order[i]);
}

// The sound device takes milliseconds to open (the audio subsystem, the sound server or the
// card, or finding out there is none), time the first frame would wait for: it opens beside
// the boot instead, and BootView installs it before the first frame's sounds.
// Whether the scene's look is worked out: in the window, or headless when asked to.
bool Seen(const GameOptions& opt) { return !opt.headless || opt.workOutLook; }

std::future<std::unique_ptr<AudioEngine>>& PendingSoundDevice() {
    static std::future<std::unique_ptr<AudioEngine>> device;
    return device;
}
}  // namespace

void GameApp::OpenSoundDevice() {
    if (PendingSoundDevice().valid()) return;
    PendingSoundDevice() =
        std::async(std::launch::async, [] { return AudioEngine::Create(AudioEngine::Kind::Device); });
}

bool GameApp::Load(const GameOptions& opt, std::string* error) {
    // The game's shaders, court units and layers go into the engine before anything uses them.
    RegisterGameEngineContent();
    Random::Seed(opt.seed);
    Log::Info("boot: seed ", opt.seed, opt.headless ? ", headless" : "",
              opt.startScreen ? "" : ", no start screen");
    // The sound device opens when the game boots: what it loads is loaded here, off the main
    // thread, while the window opens.
    if (opt.startScreen && !opt.headless) AudioEngine::PrepareDevice();
    // Text is part of every screen: without a font the game cannot be played, so say which
    // setting fixes it and stop.
    if (!FontLibrary::Init(error) || !LoadTables(error)) return false;
    // Headless, nobody sees the courts' surroundings: they are not built.
    CourtTemplates::SetExtrasBuilt(!opt.headless);
    if (opt.startScreen && !CheckScreenLayouts(error)) return false;
    if (Atlases().Atlases().empty()) LayOutGameAtlases(Atlases());
    if (opt.startScreen) {
        // Measured, not rendered: the silent backend needs only their lengths, the device
        // renders each at its first play unless the warm-up got there first.
        Sounds() = DeferredGameSounds();
        // The one heavy piece of the first match that needs no scene: the player's character
        // (its clips above all), made here while the window opens instead of after it.
        const int saved = LocalDataManager::GetInventoryId(E_InventoryType::Role);
        const int role = CsvUtils::GetRole(saved) ? saved : 1;
        CharacterTemplates::RoleController(role);
        if (!opt.headless) {
            // The window takes several times longer to open than all of the above: what the
            // first frame and the first match would make on the main thread is made here in that
            // time instead. The start screen's sprites (all in the common atlas, drawn at its
            // first frame otherwise: the longest single step of that frame), and the player's
            // character's body and pictures. Headless neither is ever drawn: it pays for neither.
            for (const Atlas& page : Atlases().Atlases())
                if (page.Name().starts_with(kAtlasCommon)) page.GetImage();
            CharacterTemplates::SharedMesh(role);
            // The match manager's first Start, in the first frame, asks for every role's
            // controller (to mark the dribbles' steps in their clips): each is made here first.
            // Headless the manager makes them itself, at the same moment as ever.
            if (const std::vector<int>* roles = CsvUtils::GetInventoryKey(E_InventoryType::Role))
                for (int id : *roles) CharacterTemplates::RoleController(id);
        }
    }
    return true;
}

void GameApp::BootWorld(Scene& scene, const GameOptions& opt) {
    scene.MakeCurrent();
    if (!opt.startScreen || opt.headless)
        AudioEngine::Install(AudioEngine::Create(AudioEngine::Kind::Silent));
    UISprite::SetAtlases(&Atlases());
    // Headless nobody sees the text: labels take their sizes without rendering it.
    UILabel::SetRenderPictures(!opt.headless);
    // Before the world's objects wake (particles read it then); the renderer, made later in
    // BootView, says the same.
    scene.SetSeen(Seen(opt));
    scene.Own<PhysicsWorld>();
    scene.Own<AnimationSystem>();
    // The host bridge: the desktop stands in for the phone's activity (ads as placeholders,
    // analytics to the log folder), headless too, so a test run goes through the same calls.
    Host::Install(std::make_unique<DesktopHost>());
    if (!opt.startScreen) return;

    // The host bridge and the audio manager read and credit the saved data through this.
    LocalDataManager::ConnectPlatform();
    // The sound device may not be open yet: the manager's sources only take their clips here,
    // which are measured, not rendered, so nothing goes to the device before BootView.
    AddAudioManager(GameObject::Create("AudioManager"), Sounds());
    Platform::Instance();
    BuildMainScene({});  // the scene owns what it makes
}

void GameApp::BootView(Scene& scene, const GameOptions& opt, BootedGame* booted) {
    scene.MakeCurrent();
    if (opt.startScreen && !opt.headless) OpenSoundDevice();  // unless the app started it already
    // Headless, the renderer keeps its maths and draws nothing.
    Renderer* renderer = scene.Own<Renderer>(!opt.headless);
    scene.SetSeen(Seen(opt));  // the renderer says "not seen" without a GPU; --work-out-look overrides
    if (booted) *booted = {renderer, &Atlases()};
    if (!opt.startScreen) return;

    GameObject* ui = GameObject::Create("UI Root");
    auto* root = ui->AddComponent<UIRoot>();
    renderer->AddOverlay(&root->drawList(), ui);
    // The shell: the start screen first, every menu and dialog from there.
    ShellTemplate::Build(ui->transform());
    if (!opt.headless) {
        // The first program a context builds sets the driver's GLSL compiler up too, several
        // milliseconds on a software driver: built here, that overlaps the sound device's
        // opening instead of holding up the first frame. It is the program the start screen's
        // park is drawn with (lit, untextured, in fog), needed first anyway.
        if (const Shader* lit = Shader::Find("Rim/Lit")) {
            ShaderVariant parkVariant;
            parkVariant.untextured = true;
            parkVariant.fog = true;
            lit->Program(ShaderPass::Main, parkVariant);
        }
    }
    // Nothing before this plays a sound or sets a volume (the screens open at the first frame):
    // the device has had all of the above to open.
    if (opt.startScreen && !opt.headless) AudioEngine::Install(PendingSoundDevice().get());
    if (!opt.headless) WarmUpBehindTheFirstFrame(scene, Sounds());
}

void GameApp::Boot(Scene& scene, const GameOptions& opt, BootedGame* booted) {
    BootWorld(scene, opt);
    BootView(scene, opt, booted);
}

void GameApp::Shutdown() {
    // The scene is gone by now; the host goes after the Platform that held it.
    Host::Install(nullptr);
    AudioEngine::Install(nullptr);  // closes the sound device
    // One opened for a boot that never came (the game did not load) closes here too.
    if (PendingSoundDevice().valid()) PendingSoundDevice().get();
    // The templates were built from the tables: they go first.
    CharacterTemplates::Reset();
    BallTemplates::Reset();
    CourtTemplates::SetExtrasBuilt(true);
    Tables().reset();
    Sounds() = {};
    UISprite::SetAtlases(nullptr);
    UILabel::SetRenderPictures(true);
    FontLibrary::Shutdown();
    Prefs::Install(nullptr);
    Log::CloseFile();
}

}  // namespace rr
