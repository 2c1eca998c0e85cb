// A whole league match, headless, as the runner plays it: the game booted as a player's (start
// screen, in-match screen and its HUD, the score cards between points), the bot holding the
// finger, one iteration from the frame the match begins to the frame it ends. The tutorial and
// the screens between two matches are played too, outside the timing.
//   BM_LeagueMatch  ms per match (the target is 60 ms of one core for a 60-second match),
//                   frames per match, and heap allocations: per frame over the whole match, and
//                   per steady frame (open play: the match running on this frame and the one
//                   before, no screen opened, no dunk begun or ended, no attack set up). The aim
//                   is none in a steady frame; `steady_frames_allocating` counts the frames that
//                   did (per match). Only operator new is counted: Bullet's own pools use malloc.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Scene.h"
#include "game/GameApp.h"
#include "game/bot/PlayerBot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MatchRecord.h"
#include "game/modes/ModeStateManager.h"
#include "game/ui/base/ShellManager.h"

namespace rr {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The game booted headless on a fresh save of its own, past the start-up cover and the three
// tutorial steps, with the enemies' level fixed (as `--autoplay --difficulty` does).
struct LeagueRun {
    std::string dataDir;
    std::unique_ptr<PlayerBot> bot;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<GameLoop> loop;
    GameManager* gm = nullptr;
    MatchRecord* record = nullptr;
    ShellManager* shell = nullptr;
    std::string failure;
    // What one match cost, for the counters.
    int frames = 0, steadyFrames = 0, steadyAllocating = 0;
    size_t allocs = 0, steadyAllocs = 0;
    bool dunkEvent = false;

    LeagueRun(uint64_t seed, int difficulty) {
        namespace fs = std::filesystem;
        std::error_code ec;
        dataDir = (fs::temp_directory_path(ec) /
                   ("rimrumble-bench-" + std::to_string(seed) + "-" + std::to_string(::getpid())))
                      .string();
        GameOptions game;
        game.headless = true;
        game.seed = seed;
        game.dataDir = dataDir;
        Input::SetScreenSize(720, 1280);
        bot = std::make_unique<PlayerBot>(seed);
        Input::SetSource(bot.get());
        if (!GameApp::PrepareFiles(game, &failure) || !GameApp::Load(game, &failure)) return;
        Log::SetTerminalLevel(LogLevel::Error);
        scene = std::make_unique<Scene>();
        GameApp::Boot(*scene, game, nullptr);
        loop = std::make_unique<GameLoop>(*scene, nullptr);
        gm = GameManager::Instance;
        record = MatchRecord::Instance;
        shell = ShellManager::Instance;
        if (!gm || !record || !shell || !ModeStateManager::Instance) {
            failure = "the main scene is incomplete";
            return;
        }
        ModeStateManager::Instance->fixedLevel = difficulty;
        gm->OnEnterDunkAction.Add([this](Actor*) { dunkEvent = true; });
        gm->OnExitDunkAction.Add([this](Actor*) { dunkEvent = true; });
        gm->OnHighestAction.Add([this](Actor*) { dunkEvent = true; });
        for (int i = 0; GameManager::isFirst && i < 60 * 60; ++i) loop->Step(kFrame);
        // The tutorial's steps, and the first league match begun but not yet played.
        if (!StepUntil([this] { return LeagueBegun(); }, 60 * 60 * 30)) failure = "no league match began";
    }
    ~LeagueRun() {
        loop.reset();
        scene.reset();
        Input::SetSource(nullptr);
        GameApp::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    LeagueRun(const LeagueRun&) = delete;
    LeagueRun& operator=(const LeagueRun&) = delete;

    // A league match is under way (begun and not yet in the finished list).
    bool LeagueBegun() const {
        return record->inMatch() && record->current().mode == "league" &&
               record->begun() > static_cast<int>(record->finished().size());
    }
    template <typename F>
    bool StepUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!bot->screens.failure.empty()) {
                failure = "the bot is stuck: " + bot->screens.failure;
                return false;
            }
            if (done()) return true;
            loop->Step(kFrame);
        }
        return done();
    }
    // Plays the match under way to its end, counting its frames and allocations. Kept out of
    // line so that a profiler can be told to count this and nothing else:
    //   valgrind --tool=callgrind --toggle-collect='*LeagueRun::PlayMatch*' build/rr_bench ...
    [[gnu::noinline]] bool PlayMatch() {
        frames = steadyFrames = steadyAllocating = 0;
        allocs = steadyAllocs = 0;
        const size_t finishedBefore = record->finished().size();
        for (int i = 0; i < 60 * 60 * 10; ++i) {
            if (!bot->screens.failure.empty()) {
                failure = "the bot is stuck: " + bot->screens.failure;
                return false;
            }
            const bool playing = gm->State() == GameManager::E_State::GAME;
            const size_t screens = shell->opened.size();
            const int attacks = record->current().dunks[0] + record->current().dunks[1] +
                                record->current().shots[0] + record->current().shots[1];
            dunkEvent = false;
            const size_t before = bench::Allocations();
            loop->Step(kFrame);
            const size_t n = bench::Allocations() - before;
            ++frames;
            allocs += n;
            if (record->finished().size() > finishedBefore) return true;
            const int attacksAfter = record->current().dunks[0] + record->current().dunks[1] +
                                     record->current().shots[0] + record->current().shots[1];
            if (playing && gm->State() == GameManager::E_State::GAME && shell->opened.size() == screens &&
                !dunkEvent && attacks == attacksAfter) {
                ++steadyFrames;
                steadyAllocs += n;
                if (n > 0) ++steadyAllocating;
            }
        }
        failure = "the match did not end";
        return false;
    }
};

void BM_LeagueMatch(benchmark::State& state) {
    LeagueRun run(7, 3);
    if (!run.failure.empty()) {
        state.SkipWithError(run.failure.c_str());
        return;
    }
    int frames = 0, steadyFrames = 0, steadyAllocating = 0;
    size_t allocs = 0, steadyAllocs = 0;
    for (auto _ : state) {
        if (!run.PlayMatch()) {
            state.SkipWithError(run.failure.c_str());
            return;
        }
        frames += run.frames;
        allocs += run.allocs;
        steadyFrames += run.steadyFrames;
        steadyAllocs += run.steadyAllocs;
        steadyAllocating += run.steadyAllocating;
        state.PauseTiming();
        // The cards after the last point, the league's screens, and the next match's kick-off.
        const bool next = run.StepUntil([&run] { return run.LeagueBegun(); }, 60 * 60 * 5);
        state.ResumeTiming();
        if (!next) {
            state.SkipWithError(run.failure.empty() ? "no next league match" : run.failure.c_str());
            return;
        }
    }
    const double matches = static_cast<double>(state.iterations());
    state.counters["frames_per_match"] = benchmark::Counter(frames / matches);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocs) / frames : 0.0);
    state.counters["allocs_per_steady_frame"] =
        benchmark::Counter(steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0.0);
    state.counters["steady_frames_allocating"] = benchmark::Counter(steadyAllocating / matches);
}
// Each iteration is a different match of one run (the league goes on): a fixed count keeps the
// set of matches the same from run to run, so figures compare.
BENCHMARK(BM_LeagueMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace rr
