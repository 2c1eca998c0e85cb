#pragma once
// The bot's eye and finger on the menus and dialogs: when a dialog is open, or a menu other than
// the in-match screen is shown, it reads the topmost screen for a moment, asks the screen policy
// which button to press, finds it by name (visible and not covered, as a player would) and taps
// it. A button the policy names that cannot be pressed, or a screen it has no choice for, stops
// the run with the reason (`failure`): the bot never pokes at game code to get past a screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Handle.h"
#include "game/bot/ScreenPolicy.h"

namespace rr {

class GameObject;

class ScreenBot {
public:
    explicit ScreenBot(uint64_t seed = 1, const ScreenPolicy& policy = ScreenPolicy::Default())
        : policy_(policy), rng_(static_cast<uint32_t>(seed * 747796405u + 2891336453u)) {}

    // Whether a screen wants the finger this frame (a dialog, or a menu other than the match's).
    static bool ScreenUp();
    // One frame of looking and pressing; appends the finger's events.
    void Poll(std::vector<InputEvent>& out);
    // Lifts the finger of a tap begun last frame; false when there was none.
    bool FinishTap(std::vector<InputEvent>& out);

    // Frames a screen is looked at before each press (a person reads it first).
    int readFrames = 30;
    // A screen with nothing to press for this long is reported (frames).
    int patienceFrames = 60 * 30;
    int leagueMatches = 0;  // kept up to date by the runner: the policy may ask
    std::string failure;    // why the bot stopped; empty while all is well
    std::vector<std::string> presses;  // "Screen/Button", in order

private:
    GameObject* TopScreen(bool* isDialog) const;
    uint32_t Roll();
    const ScreenPolicy& policy_;
    ObjectHandle screen_;
    int seenFrames_ = 0;
    int pressedHere_ = 0;
    bool upNext_ = false;
    Vec2 upAt_{};
    std::vector<std::pair<std::string, int>> visits_;
    uint32_t rng_;
};

}  // namespace rr
