/*
 * Boots the game and steps it frame by frame while a bot or a recording supplies the input,
 * printing a JSON line for a match once the screens after it have settled. RunAutoplay picks the
 * input source, puts it behind a filter when there is a window, then loops: get a frame time,
 * step, look at the shell, the match record and the bot, print what is ready. Matches are tied to
 * screens by indices into the shell's growing list of opened screens. The input source and the
 * window are locals here, so the teardown order at the end matters.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameApp.h"
#include "game/bot/PlayerBot.h"
#include "game/gameplay/ShotItem.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ShellManager.h"
#include "app/Screenshot.h"
#include "engine/render/Window.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MatchRecord.h"
#include "game/modes/ModeStateManager.h"

namespace rr {
namespace {

// The hash goes out as a string of 16 hex digits because many JSON readers hold numbers as
// doubles, which are exact only up to 2^53.
std::string Json(const MatchSummary& m, int number, const std::vector<std::string>& screens) {
    char head[512];
    std::snprintf(head, sizeof head,
                  "{\"mode\": \"%s\", \"match\": %d, \"level_start\": %d, \"level_end\": %d, \"score\": [%d, %d], "
                  "\"dunks\": [%d, %d], \"shots\": [%d, %d], \"steals\": %d, \"knockdowns\": %d, "
                  "\"sudden_death\": %s, \"won\": %s, \"frames\": %d, \"seconds\": %.1f, \"hash\": \"%016llx\", "
                  "\"screens\": [",
                  m.mode.c_str(), number, m.levelStart, m.levelEnd, m.score[0], m.score[1], m.dunks[0], m.dunks[1],
                  m.shots[0], m.shots[1], m.steals, m.knockdowns, m.suddenDeath ? "true" : "false",
                  m.won ? "true" : "false", m.frames, m.seconds, static_cast<unsigned long long>(m.hash));
    std::string s = head;
    // The first name gets no comma before it, so two screens give "A", "B" and an empty list gives
    // [].
    for (size_t i = 0; i < screens.size(); ++i) s += (i ? ", \"" : "\"") + screens[i] + "\"";
    return s + "]}";
}

// In a window the bot is the finger, and the window still says when it is resized or closed.
class WindowAndBot final : public InputSource {
public:
    // Neither pointer is owned: both must stay alive for as long as this is the input source.
    WindowAndBot(Window* window, InputSource* bot) : window_(window), bot_(bot) {}
    // The window is polled even though its pointer events are dropped, since resize and quit
    // arrive the same way. They are put ahead of the bot's events for the frame.
    void Poll(std::vector<InputEvent>& out) override {
        if (window_) {
            scratch_.clear();
            window_->Poll(scratch_);
            for (const InputEvent& e : scratch_)
                if (e.type == InputEvent::Resize || e.type == InputEvent::Quit) out.push_back(e);
        }
        bot_->Poll(out);
    }

private:
    Window* window_;
    InputSource* bot_;
    std::vector<InputEvent> scratch_;
};

// The tour's pictures: each menu and dialog once it has opened (a few of each kind), and the
// match's key moments. A picture is taken a few frames after its moment, once the pop-in is done.
class ScreenshotTour {
public:
    explicit ScreenshotTour(std::string dir) : dir_(std::move(dir)) {}
    // The limit counts requests, not files: the count goes up as soon as a picture is queued, so a
    // fourth request with a limit of 3 is dropped even while the first three are still waiting.
    void Want(const std::string& what, int afterFrames, int maxOfKind) {
        int& n = kinds_[what];
        if (n >= maxOfKind) return;
        ++n;
        pending_.push_back({what, afterFrames});
    }
    // Called before each frame is presented.
    void Frame(Window& window) {
        for (size_t i = 0; i < pending_.size();) {
            // A count of 1 is due at the next call and a count of 24 at the 24th. A dunk asked for
            // with 1 can therefore be taken before a menu that was queued earlier with 24.
            if (--pending_[i].frames > 0) {
                ++i;
                continue;
            }
            char name[64];
            // Numbers follow the order of taking, not of asking, starting at 001. A failed write
            // uses up its number too.
            std::snprintf(name, sizeof name, "%03d_", ++taken_);
            const std::string path = dir_ + "/" + name + pending_[i].what + ".png";
            if (!WriteScreenshot(window, path)) failed_ = true;
            // The index stays put, because erasing moves the next entry into this place.
            pending_.erase(pending_.begin() + static_cast<long>(i));
        }
    }
    bool failed() const { return failed_; }
    int taken() const { return taken_; }

private:
    struct Pending {
        std::string what;
        int frames;
    };
    std::string dir_;
    std::vector<Pending> pending_;
    std::map<std::string, int> kinds_;
    int taken_ = 0;
    bool failed_ = false;
};

}  // namespace

int RunAutoplay(const AutoplayOptions& o) {
    namespace fs = std::filesystem;
    std::string dataDir = o.dataDir;
    bool temporary = false;
    if (dataDir.empty()) {
        // Never the player's own save: a run starts from a fresh one of its own.
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        // The process id keeps two runs with the same seed, going at the same time, out of each
        // other's folder.
        dataDir = (base / ("rimrumble-autoplay-" + std::to_string(o.seed) + "-" + std::to_string(::getpid()))).string();
        temporary = true;
    }
    GameOptions game;
    game.headless = !o.window;
    game.workOutLook = o.workOutLook;
    game.seed = o.seed;
    game.dataDir = dataDir;
    Log::SetTerminalLevel(LogLevel::Warn);
    std::string error;
    if (!GameApp::PrepareFiles(game, &error)) {
        std::fprintf(stderr, "rimrumble: %s\n", error.c_str());
        return 1;
    }
    InputRecording replay;
    if (!o.replay.empty()) {
        auto loaded = InputRecording::Load(o.replay, &replay);
        if (!loaded.ok) {
            std::fprintf(stderr, "rimrumble: %s\n", loaded.error.c_str());
            return 1;
        }
        // The recording's seed has to be in place before the game is loaded and booted with these
        // options, or the recorded input would meet a different run.
        game.seed = replay.seed;
    }
    std::unique_ptr<Window> window;
    if (o.window) {
        WindowConfig wc;
        wc.width = 720;
        wc.height = 1280;
        wc.title = "Rim Rumble autoplay";
        window = Window::Open(wc, &error);
        if (!window) {
            std::fprintf(stderr, "rimrumble: %s\n", error.c_str());
            return 1;
        }
    } else {
        // Without a window there is nothing to take the size from, so it is set to the size the
        // windowed run asks for.
        Input::SetScreenSize(720, 1280);
    }
    if (!o.screenshots.empty()) {
        std::error_code ec;
        fs::create_directories(o.screenshots, ec);
        if (ec) {
            std::fprintf(stderr, "rimrumble: cannot make the folder '%s': %s\n", o.screenshots.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    // Built for a replay as well, because the main loop uses bot.screens whichever source is
    // chosen. In a replay the bot is not polled.
    PlayerBot bot(game.seed);
    ReplaySource player(&replay);
    RecordingSource recorder(&bot, game.seed);
    // A replay wins if both files are given. The recorder wraps the bot, so choosing it leaves the
    // bot playing.
    InputSource* source = !o.replay.empty() ? static_cast<InputSource*>(&player)
                          : !o.record.empty() ? static_cast<InputSource*>(&recorder)
                                              : static_cast<InputSource*>(&bot);
    WindowAndBot windowed(window.get(), source);
    Input::SetSource(window ? static_cast<InputSource*>(&windowed) : source);
    // One frame of the run: recorded, replayed, or the fixed 60 Hz.
    auto frameTime = [&]() -> float {
        if (!o.replay.empty()) return player.NextFrameTime();
        if (!o.record.empty()) recorder.BeginFrame(1.f / 60.f);
        return 1.f / 60.f;
    };

    int status = 0;
    {
        // The scene, the loop and the tour live in this block so that they are gone before the
        // window closes and GameApp::Shutdown runs.
        Scene scene;
        if (!GameApp::Load(game, &error)) {
            std::fprintf(stderr, "rimrumble: %s\n", error.c_str());
            status = 1;
        } else {
            GameApp::Boot(scene, game, nullptr);
            GameLoop loop(scene, window.get());
            GameObject* root = GameObject::Find("Game");
            // The bot goes through the real screens, by their buttons.
            ShellManager* shell = ShellManager::Instance;
            ModeStateManager* modes = ModeStateManager::Instance;
            GameManager* gm = GameManager::Instance;
            MatchRecord* record = MatchRecord::Instance;
            if (!root || !shell || !modes || !gm || !record) {
                std::fprintf(stderr, "rimrumble: the main scene is incomplete\n");
                status = 1;
            } else {
                modes->fixedLevel = o.difficulty;
                // A reference, not a copy: the list grows as the game runs. Positions in it are
                // kept as indices, which stay good when the vector reallocates.
                const std::vector<std::string>& opened = shell->opened;
                std::unique_ptr<ScreenshotTour> tour;
                if (window && !o.screenshots.empty()) {
                    tour = std::make_unique<ScreenshotTour>(o.screenshots);
                    loop.SetBeforePresent([&](int) { tour->Frame(*window); });
                    // 24 frames are 0.4 s at 60 Hz. The screen's name is the kind, so each screen
                    // is pictured at most three times.
                    shell->onOpened.Add([&](const std::string& n) { tour->Want(n, 24, 3); });
                    gm->OnHighestAction.Add([&](Actor*) { tour->Want("dunk_high_point", 1, 3); });
                }
                GameManager::E_State lastState = gm->State();
                bool meterShown = false;
                // Past the host's start-up cover, as a player would wait for it.
                while (GameManager::isFirst) {
                    // The cover's frames go through frameTime as well, so a recording contains
                    // them and a replay spends them here again.
                    const float dt = frameTime();
                    if (dt < 0.f || !loop.Step(dt)) break;
                }
                // printed indexes the finished matches and equals league + tutorial, as each
                // printed line adds to one of the two.
                int league = 0, printed = 0, wins = 0, tutorial = 0;
                size_t screensFrom = 0;
                std::vector<size_t> begins;  // each match's first screen in `opened`
                double matchStart = Time::time;  // the first match starts on the next frame
                // league goes up when a line is printed, not when the match ends, so the loop
                // keeps stepping through the last match's closing screens.
                while (league < o.matches) {
                    const float dt = frameTime();
                    if (dt < 0.f) break;  // the recording has run out
                    if (!loop.Step(dt)) break;
                    if (tour) {
                        // Only the change into GAME counts, which is why lastState is updated
                        // after this check. Testing the state alone would ask for a picture every
                        // frame.
                        if (gm->State() == GameManager::E_State::GAME && lastState != GameManager::E_State::GAME)
                            tour->Want("kick_off", 2, 3);
                        ShotItem* meter = ShotItem::Instance;
                        GameObject* view = meter ? meter->view : nullptr;
                        const bool shown = view && view->activeInHierarchy();
                        if (shown && !meterShown) tour->Want("shot_meter", 12, 3);
                        meterShown = shown;
                    }
                    lastState = gm->State();
                    bot.screens.leagueMatches = league;
                    if (!bot.screens.failure.empty()) {
                        std::fprintf(stderr, "rimrumble: the bot is stuck: %s\n", bot.screens.failure.c_str());
                        status = 1;
                        break;
                    }
                    // Where each match began in the list of screens: at its in-match screen.
                    while (static_cast<int>(begins.size()) < record->begun()) {
                        auto it = std::find(opened.rbegin(), opened.rend(), "GameMenu");
                        // Turns the reverse iterator into a forward index. With five screens and
                        // the last GameMenu at index 3, rend() - it is 4, and taking 1 off gives
                        // 3. If there is none, the match starts at the end of the list.
                        begins.push_back(it == opened.rend() ? opened.size()
                                                             : static_cast<size_t>(opened.rend() - it - 1));
                    }
                    // A match's line waits until the flow after it has settled (the next match
                    // under way, or the start screen at rest), so that its screens include the
                    // cards and dialogs that follow its last point.
                    const auto& done = record->finished();
                    while (printed < static_cast<int>(done.size())) {
                        // begins[printed] is this match's own start, so the next match has begun
                        // once there is an entry after it: for the first line, two entries.
                        const bool nextBegun = begins.size() > static_cast<size_t>(printed) + 1;
                        const bool atRest = shell->activeMenu == shell->GetMenu(E_MenuType::StartNewMenu) &&
                                            !BackKeyManager::Instance().isHasDialog() && !shell->IsTransitioning();
                        if (!nextBegun && !atRest) break;
                        const MatchSummary& m = done[static_cast<size_t>(printed)];
                        const bool isLeague = m.mode == "league";
                        if (isLeague) {
                            ++league;
                            wins += m.won;
                        } else {
                            ++tutorial;
                        }
                        // The ranges join without gap or overlap. If begins is {1, 4}, the first
                        // line gets screens 0 to 3, including the one before its match, and the
                        // next line starts at 4.
                        const size_t end = nextBegun ? begins[static_cast<size_t>(printed) + 1] : opened.size();
                        std::vector<std::string> shown(opened.begin() + static_cast<long>(screensFrom),
                                                       opened.begin() + static_cast<long>(end));
                        screensFrom = end;
                        std::printf("%s\n", Json(m, isLeague ? league : tutorial, shown).c_str());
                        // Stdout into a pipe or file is normally block buffered; flushing lets a
                        // reader see the line as soon as the match is done.
                        std::fflush(stdout);
                        ++printed;
                        // The limit restarts at the printed line, so it also covers the menus on
                        // the way to the next match.
                        matchStart = Time::time;
                    }
                    if (Time::time - matchStart > o.maxMatchSeconds) {
                        std::fprintf(stderr, "rimrumble: match stuck after %d s of game time (state %d)\n",
                                     o.maxMatchSeconds, static_cast<int>(gm->State()));
                        status = 1;
                        break;
                    }
                }
                if (tour && tour->failed()) status = 1;
                std::printf("autoplay: %d league matches, %d won, %d tutorial steps, seed %llu, difficulty %d\n",
                            league, wins, tutorial, static_cast<unsigned long long>(game.seed), o.difficulty);
                // Reached after a stuck match too, so the recording of such a run is still saved
                // and can be replayed.
                if (!o.record.empty()) {
                    std::string why;
                    if (!recorder.recording().Save(o.record, &why)) {
                        std::fprintf(stderr, "rimrumble: %s\n", why.c_str());
                        status = 1;
                    }
                }
            }
        }
    }
    // The source points at locals of this function, one of which reads the window, so it is
    // unhooked before the window goes.
    Input::SetSource(nullptr);
    window.reset();
    GameApp::Shutdown();
    // A folder named by the caller is kept. The run's own is deleted after Shutdown, when the game
    // is done with its files.
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return status;
}

}  // namespace rr
