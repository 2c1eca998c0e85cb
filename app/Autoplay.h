#pragma once
// The headless match runner: the game booted as a player's, a bot holding the finger, N league
// matches played start to finish (the tutorial first on fresh saved data), one JSON line per
// match on stdout and a summary line at the end. Same seed, same lines. A run can be recorded
// (seed and input) and played back: the playback prints the same lines, down to the hashes.
#include <cstdint>
#include <string>

namespace rr {

struct AutoplayOptions {
    int matches = 1;          // league matches (tutorial steps are not counted)
    uint64_t seed = 1;
    int difficulty = 0;       // 1-5 fixes the enemy level; 0 lets the league adapt it
    std::string dataDir;      // empty: a fresh temporary folder, removed afterwards
    int maxMatchSeconds = 600;  // of game time: a match longer than this is reported stuck
    std::string record;  // save the run's seed and input here
    std::string replay;  // play this recording back instead of the bot (its seed, its frames)
    bool window = false;      // play in a window (720 x 1280) instead of headless
    bool workOutLook = false; // headless: work out what the window would show, draw nothing
    std::string screenshots;  // with window: save a PNG as each screen opens and at key moments
};

// The process's exit status: 0 when every match finished, 1 otherwise.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace rr
