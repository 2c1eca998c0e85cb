// Rim Rumble: the desktop game and the headless runner.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "app/Showcase.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/GameArea.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualFinger.h"
#include "engine/render/Window.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Atlas.h"
#include "game/GameApp.h"
#include "game/platform/QualityManager.h"

namespace {

const char* kUsage =
    "usage: rimrumble [options]\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "  --fullscreen         borderless fullscreen (F11 toggles it)\n"
    "  --size WxH           window size in pixels (default 540x960)\n"
    "  --data-dir DIR       keep saved data in DIR\n"
    "  --seed N             seed the game's random source\n"
    "  --clock-shift HOURS  move the game's local clock by HOURS for this run (may be negative\n"
    "                       or fractional, at most 100 years either way)\n"
    "  --headless           run without window, audio or GPU\n"
    "  --frames N           stop after N frames\n"
    "  --work-out-look      with --headless: work out everything the window would show (bone\n"
    "                       poses, ragdolls, particles) and draw nothing; the same lines come out\n"
    "  --autoplay           a bot plays league matches through the menus, one JSON line each\n"
    "                       (headless with --headless, else in a window)\n"
    "  --screenshots DIR    with --autoplay in a window: a PNG as each screen opens and at the\n"
    "                       match's key moments, named in order\n"
    "  --matches N          with --autoplay: how many league matches (default 1)\n"
    "  --difficulty D       with --autoplay: fix the enemy level 1-5 (default: it adapts)\n"
    "  --record FILE        with --autoplay: save the run's seed and input in FILE\n"
    "  --replay FILE        with --headless: play a recorded run back (prints its lines again)\n"
    "  --showcase           draw the look-test scene (court, players, ball, effects, UI)\n"
    "  --preview VIEW       the game's own content: match, lineup or closeup; or slowmo,\n"
    "                       a ball dropped and a ragdoll thrown at a time scale of 0.2;\n"
    "                       or ragdoll, knock-outs thrown again and again;\n"
    "                       or shot, the user's player shooting from range (meter, flight);\n"
    "                       or fx, every effect of the match on the court;\n"
    "                       or dunkNN, dunk NN played from a run at the far basket;\n"
    "                       or camera, a scripted attack and its dunk (--seed picks the run)\n"
    "  --screenshot FILE    with --showcase or --preview: save the last frame as a PNG and exit\n"
    "  --dump-atlases DIR   write every sprite atlas as a PNG into DIR and exit\n";

struct Options {
    bool fullscreen = false;
    int width = 540, height = 960;
    std::string dataDir;
    std::optional<uint64_t> seed;
    bool headless = false;
    bool workOutLook = false;
    int frames = -1;
    bool showcase = false;
    std::string preview;
    std::string screenshot;
    std::string dumpAtlases;
    bool sizeGiven = false;
    bool autoplay = false;
    std::string screenshots;
    std::string record, replay;
    int matches = 1;
    int difficulty = 0;
    double clockShiftHours = 0;
};

// Hours as a finite decimal within a hundred years either way: further would put the clock
// where no device shows it (and, a long way on, outside 64-bit ticks).
bool ParseHours(const char* s, double* out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    errno = 0;
    const double v = strtod(s, &end);
    if (errno || *end || !std::isfinite(v) || std::fabs(v) > 100 * 366 * 24.0) return false;
    *out = v;
    return true;
}

int UsageError(const char* what, const char* arg) {
    fprintf(stderr, "rimrumble: %s%s%s\n%s", what, arg ? ": " : "", arg ? arg : "", kUsage);
    return 2;
}

bool ParseU64(const char* s, uint64_t* out) {
    if (!s || !*s || *s == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = strtoull(s, &end, 10);
    if (errno || *end) return false;
    *out = v;
    return true;
}

bool ParseInt(const char* s, int lo, int hi, int* out) {
    uint64_t v;
    if (!ParseU64(s, &v) || v < static_cast<uint64_t>(lo) || v > static_cast<uint64_t>(hi)) return false;
    *out = static_cast<int>(v);
    return true;
}

// Returns -1 to go on, otherwise the exit status.
int Parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            printf("rimrumble %s\n", RR_VERSION);
            return 0;
        } else if (a == "--fullscreen") {
            o->fullscreen = true;
        } else if (a == "--headless") {
            o->headless = true;
        } else if (a == "--work-out-look") {
            o->workOutLook = true;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return UsageError("--size needs WxH", nullptr);
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 200 ||
                h < 200 || w > 16384 || h > 16384)
                return UsageError("bad --size", v);
            o->width = w;
            o->height = h;
            o->sizeGiven = true;
        } else if (a == "--showcase") {
            o->showcase = true;
        } else if (a == "--preview") {
            const char* v = value("--preview");
            if (!v || !rr::IsPreviewView(v))
                return UsageError(
                    "--preview needs match, lineup, closeup, slowmo, ragdoll, shot, fx or camera, or dunk "
                    "and two digits",
                    v);
            o->preview = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v || !*v) return UsageError("--screenshot needs a file", nullptr);
            o->screenshot = v;
        } else if (a == "--dump-atlases") {
            const char* v = value("--dump-atlases");
            if (!v || !*v) return UsageError("--dump-atlases needs a folder", nullptr);
            o->dumpAtlases = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v || !*v) return UsageError("--data-dir needs a folder", nullptr);
            o->dataDir = v;
        } else if (a == "--seed") {
            uint64_t s;
            const char* v = value("--seed");
            if (!ParseU64(v, &s)) return UsageError("bad --seed", v);
            o->seed = s;
        } else if (a == "--screenshots") {
            const char* v = value("--screenshots");
            if (!v) return UsageError("--screenshots needs a folder", nullptr);
            o->screenshots = v;
        } else if (a == "--clock-shift") {
            const char* v = value("--clock-shift");
            if (!ParseHours(v, &o->clockShiftHours)) return UsageError("bad --clock-shift (hours)", v);
        } else if (a == "--autoplay") {
            o->autoplay = true;
        } else if (a == "--record" || a == "--replay") {
            const char* v = value(argv[i]);
            if (!v || !*v)
                return UsageError(a == "--record" ? "--record needs a file" : "--replay needs a file",
                                  nullptr);
            (a == "--record" ? o->record : o->replay) = v;
        } else if (a == "--matches") {
            const char* v = value("--matches");
            if (!ParseInt(v, 1, 100000, &o->matches)) return UsageError("bad --matches", v);
        } else if (a == "--difficulty") {
            const char* v = value("--difficulty");
            if (!ParseInt(v, 1, 5, &o->difficulty)) return UsageError("bad --difficulty (1 to 5)", v);
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!ParseInt(v, 0, 100000000, &o->frames)) return UsageError("bad --frames", v);
        } else {
            return UsageError("unknown option", argv[i]);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int rc = Parse(argc, argv, &opt); rc >= 0) return rc;
    if (!opt.screenshot.empty() && !opt.showcase && opt.preview.empty())
        return UsageError("--screenshot goes with --showcase or --preview", nullptr);
    if (opt.showcase && !opt.preview.empty())
        return UsageError("--showcase and --preview are two views: take one", nullptr);
    if (opt.headless && (opt.showcase || !opt.preview.empty()))
        return UsageError("--showcase and --preview draw in a window: they do not go with --headless",
                          nullptr);
    // The device clock as the player may have set it: the seasons and the world ranking read it.
    if (opt.clockShiftHours != 0)
        rr::LocalClock::Advance(std::llround(opt.clockShiftHours * 3600.0 * rr::LocalClock::TicksPerSecond));
    const bool dumping = !opt.dumpAtlases.empty();
    const bool view = opt.showcase || !opt.preview.empty();

    if (opt.workOutLook && !opt.headless) return UsageError("--work-out-look goes with --headless", nullptr);
    if (!opt.record.empty() && !opt.autoplay) return UsageError("--record goes with --autoplay", nullptr);
    if (!opt.screenshots.empty() && !opt.autoplay)
        return UsageError("--screenshots goes with --autoplay", nullptr);
    if (opt.autoplay || !opt.replay.empty()) {
        if (!opt.screenshots.empty() && opt.headless)
            return UsageError("--screenshots draws in a window: it does not go with --headless", nullptr);
        if (!opt.replay.empty() && !opt.record.empty())
            return UsageError("--record and --replay: take one", nullptr);
        rr::AutoplayOptions ao;
        ao.matches = opt.matches;
        ao.seed = opt.seed ? *opt.seed : 1;
        ao.difficulty = opt.difficulty;
        ao.dataDir = opt.dataDir;
        ao.record = opt.record;
        ao.replay = opt.replay;
        ao.window = !opt.headless;
        ao.workOutLook = opt.workOutLook;
        ao.screenshots = opt.screenshots;
        return rr::RunAutoplay(ao);
    }

    // Every mode boots the same game; they differ in the window and in what the scene shows.
    rr::GameOptions game;
    game.headless = opt.headless || dumping;
    game.workOutLook = opt.workOutLook;
    game.dataDir = opt.dataDir;
    game.startScreen = !view && !dumping;
    game.seed = opt.seed ? *opt.seed
                         : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    if (game.headless) rr::Log::SetTerminalLevel(rr::LogLevel::Warn);

    std::string error;
    if (!rr::GameApp::PrepareFiles(game, &error)) {
        fprintf(stderr, "rimrumble: %s\n", error.c_str());
        return 1;
    }

    rr::WindowConfig wc;
    // The look tests draw at the layout's own size unless told otherwise.
    wc.width = view && !opt.sizeGiven ? 720 : opt.width;
    wc.height = view && !opt.sizeGiven ? 1280 : opt.height;
    wc.fullscreen = opt.fullscreen;
    if (view) wc.title = opt.showcase ? "Rim Rumble showcase" : "Rim Rumble preview";

    // The game loads while the window opens, on a thread of its own: the window takes longer
    // than the load, and neither touches what the other does (see GameApp::Load). The scene's
    // world is built there too, right after (GameApp::BootWorld): it only needs the screen
    // size, which a window of a given size will have (a fullscreen one's is known once it is
    // open, so that one is built after it). Headless there is nothing to wait for at the same
    // time, so it all happens right here.
    auto scene = std::make_unique<rr::Scene>();
    const bool worldAhead = !game.headless && !wc.fullscreen;
    if (worldAhead) {
        const rr::GameArea area = rr::FitGameArea(wc.width, wc.height);
        rr::Input::SetScreenSize(area.w, area.h);
        // The device's quality level is worked out from the screen once and kept: here, so that
        // the load thread reads nothing the opening window writes (the screen size again).
        rr::QualityManager::CurrentQuality();
    }
    std::string loadError;
    auto loaded = std::async(game.headless ? std::launch::deferred : std::launch::async, [&] {
        if (!rr::GameApp::Load(game, &loadError)) return false;
        if (worldAhead) rr::GameApp::BootWorld(*scene, game);
        return true;
    });

    std::unique_ptr<rr::Window> window;
    // The keyboard and a game controller play as the finger too; it wraps the window's events.
    rr::VirtualFinger finger;
    if (!game.headless) {
        window = rr::Window::Open(wc, &error);
        if (!window) {
            fprintf(stderr, "rimrumble: %s\n", error.c_str());
            loaded.wait();
            scene.reset();
            rr::GameApp::Shutdown();
            return 1;
        }
        // SDL's video is up: the sound device can open beside the rest of the start.
        if (game.startScreen) rr::GameApp::OpenSoundDevice();
        finger.SetInner(window.get());
        rr::Input::SetSource(&finger);
    } else {
        rr::Input::SetScreenSize(720, 1280);
    }

    int status = 0;
    if (!loaded.get()) {
        fprintf(stderr, "rimrumble: %s\n", loadError.c_str());
        status = 1;
    } else {
        rr::BootedGame booted;
        if (!worldAhead) rr::GameApp::BootWorld(*scene, game);
        rr::GameApp::BootView(*scene, game, &booted);
        if (dumping) {
            const int n = rr::WriteAtlasPngs(*booted.atlases, opt.dumpAtlases);
            if (n <= 0) {
                fprintf(stderr, "rimrumble: could not write the atlases into '%s'\n",
                        opt.dumpAtlases.c_str());
                status = 1;
            } else {
                printf("wrote %d atlases into %s\n", n, opt.dumpAtlases.c_str());
            }
        } else if (view) {
            rr::ShowcaseOptions so;
            so.screenshot = opt.screenshot;
            so.preview = opt.preview;
            if (opt.seed) so.seed = *opt.seed;
            if (opt.frames >= 0) {
                so.frames = opt.frames;
                so.stopAfterFrames = true;
            }
            status = rr::RunShowcase(*window, booted, so);
        } else {
            rr::GameLoop loop(*scene, window.get());
            // In the background the loop stops the clocks; the sound holds where it is and the
            // music picks up from there on return.
            loop.SetFocusHandler([](bool focused) {
                rr::Log::Info(focused ? "window focused: resuming" : "window lost focus: paused");
                rr::AudioEngine::Get().SetPaused(!focused);
            });
            int frames = loop.Run(opt.frames, opt.headless ? 1.f / 60.f : 0.f);
            if (opt.headless) {
                printf("rimrumble headless: frames=%d seed=%llu time=%.3f objects=%zu rng=%016llx\n", frames,
                       static_cast<unsigned long long>(game.seed), rr::Time::time, scene->ObjectCount(),
                       static_cast<unsigned long long>(rr::Random::StateHash()));
            }
        }
    }
    scene.reset();  // the game's objects go before what they were made from
    rr::Input::SetSource(nullptr);
    rr::GameApp::Shutdown();
    // The window and its GL context go with the process: tearing the software driver's context
    // and the video subsystem down took 25-40 ms of every quit, for memory and a display
    // connection the system takes back at exit anyway. What the game keeps (the saved data, the
    // log) is closed by Shutdown above, with the context still current for the templates' GL
    // objects. Held by a static so that a leak checker still sees it reachable.
    [[maybe_unused]] static rr::Window* leftToTheSystem = window.release();
    return status;
}
