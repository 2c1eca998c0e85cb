#pragma once
// What the bot presses on each menu and dialog, by the screen's resource name: a choice that,
// looking at the screen, names the next button to press (or "" to wait). The bot presses it after
// a moment of reading, through the finger; a name that cannot be pressed stops the run loudly.
//
// Choices may decide with `roll` (the bot's own seeded draw, so runs replay) between options a
// player has: accept or decline a video, open the shop or play.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rr {

struct ScreenAsk {
    std::string screen;     // "StartNewMenu", "DialogScore1", ...
    int visits = 0;         // how many times this screen has opened before (0 the first time)
    int pressed = 0;        // buttons pressed on this opening so far
    int leagueMatches = 0;  // league matches finished so far in the run
    uint32_t roll = 0;      // a fresh draw for this press
    std::function<bool(const std::string&)> pressable;  // whether a named button can be pressed now
};

using ScreenChoice = std::function<std::string(const ScreenAsk&)>;

class ScreenPolicy {
public:
    // The choices of every screen the game has.
    static const ScreenPolicy& Default();
    void Set(std::string screen, ScreenChoice choose);
    // Nothing when the screen has no choice registered (the bot then waits and, after a while,
    // reports the screen it does not know).
    const ScreenChoice* Find(const std::string& screen) const;

private:
    struct Entry {
        std::string screen;
        ScreenChoice choose;
    };
    std::vector<Entry> entries_;
};

}  // namespace rr
