/*
 * Deals nine rewards into a grid of chests, counts the picks and leads on to the progress view or
 * the start menu. Set must run first: it fills and shuffles rewardType and rewardNum, which stay
 * paired by index. CardShow books an opened chest and AdDone raises the limit after a video; both
 * end in ShowBar, which works out the prompt, key icons and buttons from showAllNum minus showNum.
 * With no pick left, CloseAction chooses the way out by isWin.
 */
#include "game/ui/dialogs/DialogOpenCard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/CardItem.h"

namespace rr {
namespace {
void SetShown(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get()) o->SetActive(on);
}

void LogVideo(std::string_view value) {
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds5, value);
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, value);
}

// The saved count of grids seen, one more than those opened; a damaged save reads as the first.
int SavedCardShow() {
    const int n = LocalDataManager::GetLocalData(LocalDataType::CardShow, 1);
    if (n >= 1) return n;
    Log::Warn("the saved chest grid count is ", n, "; taking 1");
    return 1;
}
}  // namespace

void DialogOpenCard::Set(bool win) {
    showAllNum = 3;
    isWin = win;
    GameManager* gm = GameManager::Instance;
    // The label starts at the saved money less the league reward: 500 saved with a reward of 120
    // shows 380. Without a game manager nothing is taken off.
    moneyShown = LocalDataManager::GetLocalData(LocalDataType::Money, 0) - (gm ? gm->leagueRewardNum : 0);
    if (UILabel* l = labelMoney.Get()) l->SetText(std::to_string(moneyShown));

    // Eight diamond chests and the grand prize last; the table check makes sure of three sums.
    const auto& dia = GlobalCsv::Get().diaChest;
    // An index past the end takes the last sum, so a table of two entries gives its second for
    // sum(2); an empty table gives 0.
    auto sum = [&dia](size_t i) { return dia.empty() ? 0 : dia[std::min(i, dia.size() - 1)]; };
    rewardType.fill(0);
    for (int i = 0; i < kChests; ++i) rewardNum[static_cast<size_t>(i)] = sum(i < 6 ? 0 : (i < 8 ? 1 : 2));

    const int shown = SavedCardShow();
    const int role = CsvUtils::GetRoleByCardShow(shown);
    const bool grandRole = role > 0 && CsvUtils::GetRole(role) &&
                           !LocalDataManager::IsHaveInventory(E_InventoryType::Role, role);
    if (grandRole) {
        rewardType[8] = 1;
        rewardNum[8] = role;
    }
    if (UISprite* s = roleTex.Get()) {
        s->gameObject()->SetActive(grandRole);
        if (grandRole) s->SetSpriteName(CardItem::RoleIcon(role));
    }
    if (UILabel* l = labelCardMoney.Get()) {
        l->SetText(std::to_string(sum(2)));
        if (Transform* panel = l->transform()->parent()) panel->gameObject()->SetActive(!grandRole);
    }

    // The first two grids place the grand prize among the picks a player is sure to (or, on the
    // second, can only with a video) make.
    int k = -1;
    if (shown < 3) {
        isSp = true;
        // The upper bound is left out, so k is 0 to 2 on the first grid and 3 to 8 on the second.
        // The swaps below move slot k's diamonds to slot 8, so no reward is lost or doubled.
        k = shown == 1 ? Random::Range(0, 3) : Random::Range(3, 9);
        std::swap(rewardType[static_cast<size_t>(k)], rewardType[8]);
        std::swap(rewardNum[static_cast<size_t>(k)], rewardNum[8]);
    }
    // Twenty random swaps mix the rest, moving type and number together. Slot k is passed over so
    // that the grand prize keeps its pick number; from the third grid on k is -1, which matches no
    // slot, and all nine can move.
    for (int n = 0; n < 20; ++n) {
        const int a = Random::Range(0, kChests), b = Random::Range(0, kChests);
        if (a == k || b == k) continue;
        std::swap(rewardType[static_cast<size_t>(a)], rewardType[static_cast<size_t>(b)]);
        std::swap(rewardNum[static_cast<size_t>(a)], rewardNum[static_cast<size_t>(b)]);
    }

    GameObject* root = cardRoot.Get();
    for (int i = 0; i < kChests; ++i) {
        GameObject* chest = Resources::Instantiate(kChestPath, root ? root->transform() : transform());
        if (!chest) break;  // the registry has said why
        chest->SetName("Chest" + std::to_string(i));
        // Columns are 210 apart and y rises by 204 a row: chest 5 is column 2, row 1, at x 210 and
        // y -40.
        chest->transform()->SetLocalPosition(
            {static_cast<float>((i % 3) * 210 - 210), static_cast<float>((i / 3) * 204 - 244), 0});
        chest->transform()->SetLocalScale({1, 1, 1});
        boxArry[static_cast<size_t>(i)] = chest;
        auto* item = chest->GetComponent<CardItem>();
        itemArry[static_cast<size_t>(i)] = item;
        if (item) item->Set(rewardType[static_cast<size_t>(i)], rewardNum[static_cast<size_t>(i)], i);
    }
    ShowBar();
}

void DialogOpenCard::CardShow(int index) {
    // showNum still counts the chests opened before this one, so the first tap reads slot 0.
    // Raising it earlier would skip that slot and shift the scripted prize by one pick.
    if (isSp && index >= 0 && index < kChests && showNum < kChests)
        if (CardItem* item = itemArry[static_cast<size_t>(index)].Get())
            item->ReSet(rewardType[static_cast<size_t>(showNum)], rewardNum[static_cast<size_t>(showNum)]);
    ++showNum;
    const int keys = LocalDataManager::GetLocalData(LocalDataType::CardNum, 0);
    // Each pick spends one key, down to zero: with three held, the first three picks use them up
    // and those won by video cost nothing.
    if (keys > 0) LocalDataManager::SetLocalData(LocalDataType::CardNum, keys - 1);
    // The grid count moves on with the first chest opened, once per dialog. A grid left before
    // that keeps its number, so a scripted one is scripted again next time.
    if (!isAddOpen) {
        isAddOpen = true;
        LocalDataManager::SetLocalData(LocalDataType::CardShow, SavedCardShow() + 1);
    }
    ShowBar();
}

void DialogOpenCard::SetContinue(float y) {
    GameObject* c = buttonContinue.Get();
    if (!c) return;
    const Vec3 p = c->transform()->localPosition();
    c->transform()->SetLocalPosition({p.x, y, p.z});
    c->SetActive(true);
}

void DialogOpenCard::ShowBar() {
    const int left = showAllNum - showNum;
    // Closed chests take a tap only while a pick is left: a tap that could do nothing should not
    // look as if it might.
    for (const Handle<CardItem>& h : itemArry)
        if (CardItem* item = h.Get(); item && !item->isShow) SetShown(item->hitObj, left > 0);
    if (left > 0) {
        if (UILabel* l = labelChoose.Get()) l->SetText("CHOOSE " + std::to_string(left) + " CHESTS");
        SetShown(chooseObj, true);
        SetShown(buttonAd, false);
        SetShown(buttonContinue, false);
        for (size_t i = 0; i < cardArry.size(); ++i) SetShown(cardArry[i], static_cast<int>(i) < left);
        return;
    }
    SetShown(chooseObj, false);
    if (showAllNum != kChests && Platform::IsVideoAdsReady()) {
        SetShown(buttonAd, true);
        Invoke("ShowContinue", 3.f, [this] { ShowContinue(); });
        return;
    }
    SetShown(buttonAd, false);
    if (UILabel* l = labelContinue.Get()) l->SetText("CONTINUE");
    SetContinue(kContinueHigh);
}

void DialogOpenCard::ShowContinue() {
    // Nothing cancels the three-second timer when a video is watched. An active prompt means picks
    // are open again, so the late call must not bring up the continue.
    const GameObject* prompt = chooseObj.Get();
    if (prompt && prompt->activeSelf()) return;
    SetContinue(kContinueLow);
}

void DialogOpenCard::AdAction() {
    if (!IsOpen() || CanShow() || video_.waiting()) return;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
    if (Platform::IsVideoAdsReady()) {
        LogVideo("show");
        video_.Play(this, [this] { AdDone(); });
        return;
    }
    SetShown(buttonAd, false);
    if (UILabel* l = labelContinue.Get()) l->SetText("CONTINUE");
    SetContinue(kContinueHigh);
}

void DialogOpenCard::AdDone() {
    SetShown(buttonAd, false);
    SetContinue(kContinueHigh);
    LogVideo("success");
    // Three picks used of three become three of six, so ShowBar finds three left, goes back to
    // picking and hides the continue shown just above.
    showAllNum = std::min(kChests, showAllNum + 3);
    ShowBar();
}

void DialogOpenCard::ShowCoin(int moneyNum, int id, Transform* ts) {
    if (ShellManager* shell = ShellManager::Instance)
        shell->ShowCoin(ts, moneyNum, id, labelMoney.Get(), spriteMoney.Get(), false);
}

void DialogOpenCard::CloseAction() {
    // The continue, and the back key: not while picks are left (the back key would throw them
    // away), and only once.
    if (!IsOpen() || leaving_ || CanShow()) return;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
    // Set before either way out, so a second press while the curtain runs does nothing. ReturnMenu
    // has no such guard of its own.
    leaving_ = true;
    if (isWin) {
        if (ShellManager* shell = ShellManager::Instance) shell->ShowProgress();
        Close();
        return;
    }
    ReturnMenu();
}

void DialogOpenCard::ReturnMenu() {
    for (const ObjectHandle& box : boxArry) SetShown(box, false);
    if (GameManager* gm = GameManager::Instance) gm->HideAllActor();
    if (AudioManager* a = AudioManager::Instance) a->StopSound(SoundIds::Bgm_game);
    Platform::HideAdsBanner();
    ShellManager* shell = ShellManager::Instance;
    if (!shell) {
        FinalBack();
        return;
    }
    // Runs under the curtain; the way back to the start screen must not depend on the dialog
    // still being there.
    Handle<DialogOpenCard> self = this;
    auto action = [self] {
        if (DialogOpenCard* d = self.Get())
            d->FinalBack();
        else
            BackToStart();
    };
    if (Platform::ShowInterAdsReady())
        shell->PlayBlackDelayNew(action, 0);
    else
        shell->PlayBlack(action, 0);
}

// Static, so it needs no dialog: the action in ReturnMenu can call it when the dialog is gone.
// isEndGame is set first so that it already holds while the menu changes.
void DialogOpenCard::BackToStart() {
    if (ShellManager* shell = ShellManager::Instance) {
        shell->isEndGame = true;
        shell->SetActiveMenu(E_MenuType::StartMenu);
    }
}

void DialogOpenCard::FinalBack() {
    Close();
    BackToStart();
}

}  // namespace rr
