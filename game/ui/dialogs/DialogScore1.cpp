#include "game/ui/dialogs/DialogScore1.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/AudioManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogScoreInGame.h"

namespace rr {
namespace {

void SetActive(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get()) o->SetActive(on);
}

// Back to the start screen through the plain curtain, the court cleared, as leaving a match does.
void ReturnToStart() {
    if (GameManager* gm = GameManager::Instance) gm->HideAllActor();
    if (AudioManager* a = AudioManager::Instance) a->StopSound(SoundIds::Bgm_game);
    ShellManager* shell = ShellManager::Instance;
    if (!shell) return;
    shell->PlayBlack(
        [] {
            if (ShellManager* s = ShellManager::Instance) {
                s->isEndGame = true;
                s->SetActiveMenu(E_MenuType::StartMenu);
            }
        },
        0);
}

// Opens the dialog at `path` through `open`, or leaves for the start screen when that dialog is
// not part of the game.
template <typename Open>
void HandOver(const char* path, Open&& open) {
    if (Resources::Has(path))
        open();
    else
        ReturnToStart();
}

void AfterWin() {
    ShellManager* shell = ShellManager::Instance;
    GameManager* gm = GameManager::Instance;
    if (!shell) return;
    const int lvl = LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1);
    const int role = CsvUtils::GetLevelVideoRole(lvl - 1);
    const int ball = CsvUtils::GetLevelVideoBall(lvl - 1);
    if (role != 0 && !LocalDataManager::IsHaveInventory(E_InventoryType::Role, role)) {
        HandOver("UI/Dialog/DialogAdRewardNew", [&] { shell->ShowDialogAdRewardNew(role, 0); });
    } else if (ball != 0 && !LocalDataManager::IsHaveInventory(E_InventoryType::Ball, ball)) {
        HandOver("UI/Dialog/DialogAdRewardNew", [&] { shell->ShowDialogAdRewardNew(ball, 1); });
    } else if (gm && gm->isGetKey && LocalDataManager::GetLocalData(LocalDataType::CardNum, 0) == 3) {
        HandOver("UI/Dialog/DialogOpenCard", [&] { shell->ShowDialogOpenCard(true); });
    } else {
        HandOver("UI/Dialog/DialogOpenBoxNew", [&] { shell->ShowProgress(); });
    }
}

}  // namespace

void DialogScore1::Set(bool isWin, std::function<void()> action, int score0, int score1, bool isDrawMode) {
    noBack = true;
    if (Ball* b = Ball::Instance) b->ResetResult();
    isDraw = score0 == score1;
    _isWin = isWin;
    _action = std::move(action);
    _score0 = score0;
    _score1 = score1;
    if (GameManager* gm = GameManager::Instance) gm->isStopUpdateTime = true;
    SetActive(bg2, isDrawMode);
    SetActive(bg0, !isDrawMode && isDraw);
    SetActive(bg1, !isDrawMode && !isDraw);
    SetActive(winObj, !isDraw && isWin);
    SetActive(lossObj, !isDraw && !isWin);
    if (UILabel* l = labelScore0.Get()) l->SetText(std::to_string(score0));
    if (UILabel* l = labelScore1.Get()) l->SetText(std::to_string(score1));
    SetScoreBackgrounds(spriteBg0.Get(), spriteBg1.Get());
    // Real time, as every interface animation counts: a time scale left low by the last dunk's
    // slow motion must not hold the card up.
    Invoke(
        "CloseAction", kShowSeconds, [this] { CloseAction(); }, Clock::Real);
}

void DialogScore1::CloseAction() {
    if (isClose_) return;
    isClose_ = true;
    CancelInvoke("CloseAction");
    Close();
    GameManager* gm = GameManager::Instance;
    ShellManager* shell = ShellManager::Instance;
    // The card goes away under what follows: nothing below may reach back into it.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    if (isDraw) {
        // Sudden death: the clock runs again only once the curtain covers the court.
        if (shell)
            shell->PlayBlack(
                [action = std::move(action)] {
                    if (GameManager* g = GameManager::Instance) g->isStopUpdateTime = false;
                    if (action) action();
                },
                1);
        return;
    }
    if (gm) gm->isStopUpdateTime = false;
    if (_isWin) {
        if (shell) shell->HideGameMenu();
        AfterWin();
        return;
    }
    if (!shell) return;
    const int s0 = _score0, s1 = _score1;
    HandOver("UI/Dialog/DialogResultEasy",
             [&] { shell->ShowDialogResultEasy(std::move(action), false, s0, s1); });
}

}  // namespace rr
