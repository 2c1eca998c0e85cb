#include "app/Autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "game/bot/AutoScreens.h"
#include "game/bot/MatchBot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MatchRecord.h"
#include "game/modes/ModeStateManager.h"

namespace rr {
namespace {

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
    for (size_t i = 0; i < screens.size(); ++i) s += (i ? ", \"" : "\"") + screens[i] + "\"";
    return s + "]}";
}

}  // namespace

int RunAutoplay(const AutoplayOptions& o) {
    namespace fs = std::filesystem;
    std::string dataDir = o.dataDir;
    bool temporary = false;
    if (dataDir.empty()) {
        // Never the player's own save: a run starts from a fresh one of its own.
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        dataDir = (base / ("rimrumble-autoplay-" + std::to_string(o.seed) + "-" + std::to_string(::getpid()))).string();
        temporary = true;
    }
    GameOptions game;
    game.headless = true;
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
        game.seed = replay.seed;
    }
    Input::SetScreenSize(720, 1280);
    MatchBot bot(game.seed);
    ReplaySource player(&replay);
    RecordingSource recorder(&bot, game.seed);
    InputSource* source = !o.replay.empty() ? static_cast<InputSource*>(&player)
                          : !o.record.empty() ? static_cast<InputSource*>(&recorder)
                                              : static_cast<InputSource*>(&bot);
    Input::SetSource(source);
    // One frame of the run: recorded, replayed, or the fixed 60 Hz.
    auto frameTime = [&]() -> float {
        if (!o.replay.empty()) return player.NextFrameTime();
        if (!o.record.empty()) recorder.BeginFrame(1.f / 60.f);
        return 1.f / 60.f;
    };

    int status = 0;
    {
        Scene scene;
        if (!GameApp::Load(game, &error)) {
            std::fprintf(stderr, "rimrumble: %s\n", error.c_str());
            status = 1;
        } else {
            GameApp::Boot(scene, game, nullptr);
            GameLoop loop(scene, nullptr);
            GameObject* root = GameObject::Find("Game");
            auto* screens = root ? root->GetComponent<AutoScreens>() : nullptr;
            ModeStateManager* modes = ModeStateManager::Instance;
            GameManager* gm = GameManager::Instance;
            MatchRecord* record = MatchRecord::Instance;
            if (!screens || !modes || !gm || !record) {
                std::fprintf(stderr, "rimrumble: the main scene is incomplete\n");
                status = 1;
            } else {
                modes->fixedLevel = o.difficulty;
                bool next = false;
                screens->onMatchOver = [&] { next = true; };
                // Past the host's start-up cover, as a player would wait for it.
                while (GameManager::isFirst) {
                    const float dt = frameTime();
                    if (dt < 0.f || !loop.Step(dt)) break;
                }
                int league = 0, printed = 0, wins = 0, tutorial = 0;
                size_t screensFrom = 0;
                double matchStart = Time::time;  // the first match starts on the next frame
                while (league < o.matches) {
                    const float dt = frameTime();
                    if (dt < 0.f) break;  // the recording has run out
                    if (!loop.Step(dt)) break;
                    const auto& done = record->finished();
                    while (printed < static_cast<int>(done.size())) {
                        const MatchSummary& m = done[static_cast<size_t>(printed)];
                        const bool isLeague = m.mode == "league";
                        if (isLeague) {
                            ++league;
                            wins += m.won;
                        } else {
                            ++tutorial;
                        }
                        std::vector<std::string> shown(screens->shown.begin() + static_cast<long>(screensFrom),
                                                       screens->shown.end());
                        screensFrom = screens->shown.size();
                        std::printf("%s\n", Json(m, isLeague ? league : tutorial, shown).c_str());
                        std::fflush(stdout);
                        ++printed;
                        matchStart = Time::time;
                    }
                    if (next) {
                        next = false;
                        if (league < o.matches) screens->StartNext();
                    }
                    if (Time::time - matchStart > o.maxMatchSeconds) {
                        std::fprintf(stderr, "rimrumble: match stuck after %d s of game time (state %d)\n",
                                     o.maxMatchSeconds, static_cast<int>(gm->State()));
                        status = 1;
                        break;
                    }
                }
                std::printf("autoplay: %d league matches, %d won, %d tutorial steps, seed %llu, difficulty %d\n",
                            league, wins, tutorial, static_cast<unsigned long long>(game.seed), o.difficulty);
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
    Input::SetSource(nullptr);
    GameApp::Shutdown();
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return status;
}

}  // namespace rr
