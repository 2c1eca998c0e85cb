#pragma once
// The whole player the headless runner and the screenshot tour use: one finger shared between
// the match (MatchBot steers, shoots, taps the meter) and the screens (ScreenBot reads menus and
// dialogs and presses their buttons). Whenever a dialog is open or a menu other than the match's
// is shown, the screens have the finger: the match's is lifted first.
#include "game/bot/MatchBot.h"
#include "game/bot/ScreenBot.h"

namespace rr {

class PlayerBot final : public InputSource {
public:
    explicit PlayerBot(uint64_t seed = 1) : match(seed), screens(seed) {}
    void Poll(std::vector<InputEvent>& out) override {
        if (ScreenBot::ScreenUp()) {
            match.Release(out);
            screens.Poll(out);
        } else {
            // The lift of a tap that closed the last screen comes first.
            if (!screens.FinishTap(out)) match.Poll(out);
        }
    }
    MatchBot match;
    ScreenBot screens;
};

}  // namespace rr
