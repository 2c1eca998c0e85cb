/*
 * Runs the card of a lost league match from its scores to one of three ways out. Set fills it and
 * offers a video when one is ready. AdDone then runs the stored retry, while CloseAction goes to
 * the card chests or to ReturnMenu. The flags isOpen and leaving_ are shared by these paths:
 * whichever is set first shuts out the others.
 */
#include "game/ui/dialogs/DialogResultEasy.h"

#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"

namespace rr {
namespace {
using namespace dialogbits;

void Sound(SoundIds id) {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(id);
}
}  // namespace

void DialogResultEasy::Set(std::function<void()> action, bool isWin, int score0, int score1) {
    _isWin = isWin;
    _action = std::move(action);
    if (GameManager* gm = GameManager::Instance) {
        SpriteName(spriteBg0, LeagueText::ScorePlate(gm->skinIdPlayer));
        SpriteName(spriteBg1, LeagueText::ScorePlate(gm->skinIdEnemy));
    }
    Platform::ShowAdsBanner();
    SetShown(winObj, false);
    SetShown(loseObj, true);
    Text(labelScore0, std::to_string(score0));
    Text(labelScore1, std::to_string(score1));
    // Asked once, so the three buttons agree with each other: either the video alone, or continue
    // alone.
    const bool video = Platform::IsVideoAdsReady();
    SetShown(buttonAd, video);
    SetShown(buttonNo, false);
    SetShown(buttonContinue, !video);
    if (video)
        Invoke(
            "ShowContinue", 3.f, [this] { ShowContinue(); }, Clock::Real);
    LocalDataManager::SetLocalData(LocalDataType::FiveWin,
                                   LocalDataManager::GetLocalData(LocalDataType::FiveWin, 0) + 1);
}

void DialogResultEasy::ShowContinue() {
    // The timer may fire after the video has paid off or the player has begun to leave; the button
    // must stay hidden then.
    if (!isOpen && !leaving_) SetShown(buttonNo, true);
}

void DialogResultEasy::AdAction() {
    Sound(SoundIds::Ui_click);
    if (leaving_ || isOpen || !Platform::IsVideoAdsReady()) return;
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds0, "show");
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "show");
    // The host may answer after the card has gone (closed by the back key meanwhile): then the
    // handle is empty and nothing is replayed.
    Handle<DialogResultEasy> self = this;
    Platform::ShowVideoAds([self] {
        if (DialogResultEasy* d = self.Get()) d->AdDone();
    });
}

void DialogResultEasy::AdDone() {
    if (isOpen || leaving_) return;
    // Set before the retry runs, so a close or a second callback arriving from here on is refused.
    isOpen = true;
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds0, "success");
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "success");
    if (GameManager* gm = GameManager::Instance)
        gm->leagueMoney = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
    if (_action) {
        // Moved out and cleared before the call, so the retry cannot be started again through
        // _action while it runs.
        auto retry = std::move(_action);
        _action = nullptr;
        retry();
    }
    Platform::HideAdsBanner();
    Close();
}

void DialogResultEasy::CloseAction() {
    if (leaving_ || isOpen) return;
    GameManager* gm = GameManager::Instance;
    // Both are needed: a key gained in this match and exactly three held. Three keys left from
    // earlier do not divert the player.
    if (gm && gm->isGetKey && LocalDataManager::GetLocalData(LocalDataType::CardNum, 0) == 3) {
        leaving_ = true;
        if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogOpenCard(false);
        Close();
        return;
    }
    ReturnMenu();
}

void DialogResultEasy::ReturnMenu() {
    if (leaving_) return;
    leaving_ = true;
    SetShown(buttonAd, false);
    SetShown(buttonNo, false);
    SetShown(buttonContinue, false);
    if (GameManager* gm = GameManager::Instance) gm->HideAllActor();
    if (AudioManager* a = AudioManager::Instance) a->StopSound(SoundIds::Bgm_game);
    Platform::HideAdsBanner();
    ShellManager* shell = ShellManager::Instance;
    Handle<DialogResultEasy> self = this;
    // The way back runs even if the card went meanwhile: the player must land on the start menu.
    auto back = [self] { FinalBack(self.Get()); };
    if (!shell) {
        back();
    } else if (Platform::ShowInterAdsReady()) {
        shell->PlayBlackDelayNew(back, 0);
    } else {
        shell->PlayBlack(back, 0);
    }
}

// Static, so it can run with a null card: the close is skipped and the menu is still switched.
void DialogResultEasy::FinalBack(DialogResultEasy* d) {
    if (d) d->Close();
    if (ShellManager* shell = ShellManager::Instance) {
        shell->isEndGame = true;
        shell->SetActiveMenu(E_MenuType::StartMenu);
    }
}

}  // namespace rr
