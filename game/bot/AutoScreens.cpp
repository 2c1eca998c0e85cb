#include "game/bot/AutoScreens.h"

#include "engine/core/Time.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/modes/ModeStateManager.h"

namespace rr {

void AutoScreens::Awake() {
    if (ModeStateManager* m = ModeStateManager::Instance) m->screens = this;
}

void AutoScreens::Update() {
    if (!autoStart || started_ || GameManager::isFirst) return;
    started_ = true;
    // As the start menu does when the player starts playing: the next opponent is drawn.
    if (ModeStateManager* modes = ModeStateManager::Instance) modes->InitTimeMode(-1);
    StartNext();
}

void AutoScreens::StartNext() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // As the start menu does each time it opens: a season that is over pays its reward and a
    // new one begins.
    if (gm->fakeRankManager) gm->fakeRankManager->InitLeague();
    // The teams' looks, as the menus set them before a match: the player's saved role, and the
    // opponent drawn for this match.
    gm->skinIdPlayer = LocalDataManager::GetLocalData(LocalDataType::RoleId, 0);
    if (ModeStateManager* modes = ModeStateManager::Instance; modes && modes->GetTimeModeRole() > 0)
        gm->skinIdEnemy = modes->GetTimeModeRole();
    gm->StartMatch();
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
            // As the league dialog does when the player goes on: the next opponent is drawn.
            ModeStateManager* m = ModeStateManager::Instance;
            GameManager* gm = GameManager::Instance;
            if (m && gm) m->InitTimeMode(gm->skinIdEnemy);
            if (onMatchOver) {
                onMatchOver();
            } else if (autoStart) {
                StartNext();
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
    After([this] { StartNext(); });
}

}  // namespace rr
