#pragma once
// What the modes ask of the screens around a match: the score on the in-match screen, the score
// card after a point or at the end (with what its continue button does), and the fade that
// re-opens the in-match screen for the next match. The shell answers these; the headless runner
// answers them with a player who presses continue. Without one set, the modes still count and
// book everything; only the screens are missing, and a continuation waits for whoever calls it.
#include <functional>

namespace rr {

class MatchScreens {
public:
    virtual ~MatchScreens() = default;
    // The score shown on the in-match screen.
    virtual void SetTimeScore(int score0, int score1) = 0;
    // The card after a point: its continue runs `next` (the kick-off).
    virtual void ShowDialogScore(int score0, int score1, std::function<void()> next) = 0;
    // The card at the end of a match: won or not, what continue does (a draw's sudden death, a
    // lost match's 20 more seconds, or nothing after a win: the result screens follow), and
    // whether sudden death decided it.
    virtual void ShowDialogScore1(bool isWin, std::function<void()> next, int score0, int score1,
                                  bool suddenDeath) = 0;
    // Fades to black and re-opens the in-match screen: a new match, its mode chosen afresh.
    virtual void PlayBlack(std::function<void()> then) = 0;
    // Re-opens the in-match screen at once.
    virtual void OpenGameMenu() = 0;
};

}  // namespace rr
