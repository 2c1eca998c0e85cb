/*
 * Shows the score between points and routes the card's two exits. Set fills the widgets and stores
 * the continuation; CloseAction leads on to it, while BackAction asks first and Back then leads to
 * the start screen. Both exits pass through CurtainAfterAd and finish in its callback. They share
 * isClose and isReturn, so whichever exit starts first locks out the other.
 */
#include "game/ui/dialogs/DialogScoreInGame.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/ui/base/ShellManager.h"

namespace rr {

std::string ScoreBgSprite(int roleId) {
    const BasicRole* role = CsvUtils::GetRole(roleId);
    if (!role) return {};
    std::string name = role->resource;
    // Searching again from the start also removes a marker that an erase has just joined together:
    // "BMBM__x" becomes "BM_x", then "x".
    for (size_t at; (at = name.find("BM_")) != std::string::npos;) name.erase(at, 3);
    return "UI_zhanDou_deFen_di_" + name;
}

void SetScoreBackgrounds(UISprite* bg0, UISprite* bg1) {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (std::string s = ScoreBgSprite(gm->skinIdPlayer); bg0 && !s.empty()) bg0->SetSpriteName(s);
    if (std::string s = ScoreBgSprite(gm->skinIdEnemy); bg1 && !s.empty()) bg1->SetSpriteName(s);
}

void DialogScoreInGame::Set(std::function<void()> action, int score0, int score1) {
    Platform::ShowAdsBanner();
    _action = std::move(action);
    noBack = true;
    if (ShellManager* shell = ShellManager::Instance) shell->HideGameMenu();
    if (Ball* ball = Ball::Instance) ball->ResetResult();
    if (UILabel* l = labelScore0.Get()) l->SetText(std::to_string(score0));
    if (UILabel* l = labelScore1.Get()) l->SetText(std::to_string(score1));
    SetScoreBackgrounds(spriteBg0.Get(), spriteBg1.Get());
    if (UILabel* l = labelTime.Get())
        if (const ModeStateManager* modes = ModeStateManager::Instance) l->SetText(modes->GetTime());
    if (GameObject* b = backObj.Get()) b->SetActive(true);
    const GameManager* gm = GameManager::Instance;
    const bool ours = gm && gm->lastWinTeamType == E_TeamType::Player;
    // One look is only hidden here and the other is never switched on, so the layout must have
    // both active beforehand. Without a GameManager `ours` is false and the opponents' look stays.
    if (GameObject* o = ours ? lossBg.Get() : scBg.Get()) o->SetActive(false);
}

namespace {
// The interstitial when one is ready (its notice, the ad, then the curtain), else the curtain.
void CurtainAfterAd(std::function<void()> action, int index) {
    ShellManager* shell = ShellManager::Instance;
    // With no shell there is no curtain to wait for. The action runs at once, since the exit has
    // already set its flag and could not be tried again.
    if (!shell) {
        if (action) action();
        return;
    }
    if (Platform::ShowInterAdsReady())
        shell->PlayBlackDelayNew(std::move(action), index);
    else
        shell->PlayBlack(std::move(action), index);
}
}  // namespace

void DialogScoreInGame::CloseAction() {
    if (isClose || isReturn) return;
    // Set before the curtain starts, because the card stays open until the callback and could be
    // tapped again meanwhile.
    isClose = true;
    Platform::HideAdsBanner();
    // The callback runs later, when the dialog may be gone, so it holds a handle and looks the
    // dialog up again instead of keeping `this`.
    Handle<DialogScoreInGame> self(this);
    CurtainAfterAd(
        [self] {
            if (DialogScoreInGame* d = self.Get()) d->FinalClose();
        },
        1);
}

void DialogScoreInGame::FinalClose() {
    // The continuation is moved into a local before it runs, so a nested call finds nothing left
    // to run. The card closes after it, still behind the curtain.
    if (auto action = std::move(_action)) action();
    _action = nullptr;
    Close();
}

void DialogScoreInGame::BackAction() {
    // Only tested here, not set: a player who declines the prompt can still use either button.
    if (isClose || isReturn) return;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
    Handle<DialogScoreInGame> self(this);
    if (ShellManager* shell = ShellManager::Instance)
        shell->ShowDialogQuitGame([self] {
            if (DialogScoreInGame* d = self.Get()) d->Back();
        });
}

void DialogScoreInGame::Back() {
    // Tested again because the answer comes later, and continue may have started while the prompt
    // was open.
    if (isClose || isReturn) return;
    isReturn = true;
    if (GameManager* gm = GameManager::Instance) gm->HideAllActor();
    if (AudioManager* a = AudioManager::Instance) a->StopSound(SoundIds::Bgm_game);
    Platform::HideAdsBanner();
    Handle<DialogScoreInGame> self(this);
    CurtainAfterAd(
        [self] {
            if (DialogScoreInGame* d = self.Get()) d->Close();
            // Outside the handle check on purpose: the start screen must open even if the dialog
            // has already gone.
            if (ShellManager* shell = ShellManager::Instance) {
                shell->isEndGame = true;
                shell->SetActiveMenu(E_MenuType::StartMenu);
            }
        },
        0);
}

}  // namespace rr
