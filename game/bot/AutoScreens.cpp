#include "game/bot/AutoScreens.h"

#include "engine/core/Time.h"
#include "game/gameplay/GameManager.h"
#include "game/modes/ModeStateManager.h"

namespace rr {

void AutoScreens::Awake() {
    if (ModeStateManager* m = ModeStateManager::Instance) m->screens = this;
}

void AutoScreens::Update() {
    if (!autoStart || started_ || GameManager::isFirst) return;
    started_ = true;
    if (GameManager* gm = GameManager::Instance) gm->StartMatch();
}

void AutoScreens::OnDestroy() {
    if (ModeStateManager* m = ModeStateManager::Instance; m && m->screens == this) m->screens = nullptr;
}

void AutoScreens::After(std::function<void()> fn) {
    Invoke("Continue", readSeconds, std::move(fn), Clock::Real);
}

void AutoScreens::ShowDialogScore(int, int, std::function<void()> next) {
    shown.push_back("DialogScore");
    After(std::move(next));
}

void AutoScreens::ShowDialogScore1(bool isWin, std::function<void()> next, int, int, bool sudden) {
    shown.push_back("DialogScore1");
    // A draw goes on in sudden death; a win or a loss ends the match (no retry).
    ModeStateManager* modes = ModeStateManager::Instance;
    const bool draw = !isWin && !sudden && next && modes && modes->current && modes->current->isDraw;
    if (draw) {
        After(std::move(next));
    } else {
        After([this] {
            if (onMatchOver) {
                onMatchOver();
            } else if (autoStart) {
                if (GameManager* gm = GameManager::Instance) gm->StartMatch();
            }
        });
    }
}

void AutoScreens::PlayBlack(std::function<void()> then) {
    shown.push_back("PlayBlack");
    After([this, then = std::move(then)] {
        if (then) then();
        OpenGameMenu();
    });
}

void AutoScreens::OpenGameMenu() {
    shown.push_back("GameMenu");
    After([] {
        if (GameManager* gm = GameManager::Instance) gm->StartMatch();
    });
}

}  // namespace rr
