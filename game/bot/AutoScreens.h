#pragma once
// The screens of a match as a player who reads each card and presses continue after a moment
// (real time, like a person): the game's flow until its real screens exist, the headless
// runner's, and the tests'. The score card's continue is the kick-off; after a draw it is sudden
// death; after a loss the player does not retry (a new match follows); after a tutorial step the
// next match opens. With autoStart the first match starts as soon as the host's start-up cover
// is gone, and each next one when the last is over (unless onMatchOver decides otherwise).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/modes/MatchScreens.h"

namespace rr {

class AutoScreens final : public Component, public MatchScreens {
public:
    float readSeconds = 0.8f;  // how long a card is looked at before continue
    bool autoStart = true;
    // Called when a match is over and the next one should start (the runner starts it).
    std::function<void()> onMatchOver;
    // What was shown, in order: "DialogScore", "DialogScore1", "PlayBlack", "GameMenu".
    std::vector<std::string> shown;

    // Starts the next match as the menus do: the teams' roles, then the in-match screen's start.
    void StartNext();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetTimeScore(int, int) override {}
    void ShowDialogScore(int score0, int score1, std::function<void()> next) override;
    void ShowDialogScore1(bool isWin, std::function<void()> next, int score0, int score1, bool sudden) override;
    void PlayBlack(std::function<void()> then) override;
    void OpenGameMenu() override;

private:
    void After(std::function<void()> fn);
    bool started_ = false;
};

}  // namespace rr
