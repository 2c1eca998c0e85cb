/*
 * Takes a chest from its idle wobble through the tap to its reveal. Set fills it and starts the
 * wobble timer. ClickAction asks the parent grid whether a pick is allowed, tells it through
 * CardShow, pays the reward and schedules the two timers that show it. The grid's moneyShown is
 * the running total its chests share, so each coin flight starts from its own figure.
 */
#include "game/ui/dialogs/CardItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/AudioManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogOpenCard.h"

namespace rr {
namespace {
void SetShown(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get()) o->SetActive(on);
}
}  // namespace

std::string CardItem::RoleIcon(int roleId) {
    // Roles 1 and 3 trade places against the plain id + 6: role 1 gives 9, role 2 gives 8, role 3
    // gives 7 and role 4 gives 10.
    const int icon = roleId == 1 ? 9 : (roleId == 3 ? 7 : roleId + 6);
    return "touxiang" + std::to_string(icon);
}

void CardItem::Set(int typeIn, int idIn, int indexIn) {
    type = typeIn;
    id = idIn;
    index = indexIn;
    dialog = gameObject()->GetComponentInParent<DialogOpenCard>();
    // The bot and the tests press a chest by this name.
    if (GameObject* h = hitObj.Get()) h->SetName("BtnChest" + std::to_string(index));
    // The chests wobble one after another, not in step: each waits a moment of its own.
    Invoke("Wobble", Random::Range(2.6f, 3.f), [this] {
        if (UITweener* w = tweener.Get()) {
            w->ResetToBeginning();
            w->PlayForward();
        }
    });
    ShowLook();
}

void CardItem::ReSet(int typeIn, int idIn) {
    type = typeIn;
    id = idIn;
    ShowLook();
}

void CardItem::ShowLook() {
    const bool role = type == 1;
    if (UISprite* s = roleObj.Get()) {
        // Both looks are switched on every call, because ReSet may turn a character chest into a
        // diamond one or back.
        s->gameObject()->SetActive(role);
        if (role) s->SetSpriteName(RoleIcon(id));
    }
    SetShown(moneyObj, !role);
    if (!role)
        if (UILabel* l = labelNum.Get()) l->SetText(std::to_string(id));
}

void CardItem::ClickAction() {
    if (isShow) return;
    DialogOpenCard* d = dialog.Get();
    if (!d || !d->IsOpen() || !d->CanShow()) return;
    if (const ShellManager* shell = ShellManager::Instance; shell && shell->IsTransitioning()) return;
    // Set before CardShow and the payment, so a further tap returns at the top and cannot pay
    // twice.
    isShow = true;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_open);
    // May hand this chest another reward first (the scripted grids): pay what it holds after.
    d->CardShow(index);
    SetShown(hitObj, false);
    if (Animator* a = m_animation.Get()) a->PlayFromStart("open");
    // The tap may come before the wobble's 2.6 to 3 s wait is over; without this the wobble would
    // start on an opened chest.
    CancelInvoke("Wobble");
    if (UITweener* w = tweener.Get()) {
        // Returned to its starting pose before it is switched off, so the chest does not freeze in
        // mid-swing.
        w->ResetToBeginning();
        w->Sample(0.f, false);
        w->SetEnabled(false);
    }

    // Paid now, shown later: the grid may close before the clip is over.
    if (type == 1) {
        LocalDataManager::SetInventoryId(E_InventoryType::Role, id);
        LocalDataManager::SetInventoryFlag(E_InventoryType::Role, id, true);
    } else {
        // With moneyShown at 100, a chest of 50 keeps 100 as its base and leaves 150. A second
        // chest tapped before the first reveal then counts up from 150, not from 100 again.
        coinBase_ = d->moneyShown;
        d->moneyShown += id;
        if (GameManager* gm = GameManager::Instance) gm->leagueMoney += id;
        LocalDataManager::AddMoney(id);
    }
    Invoke("ShowReward", 0.6f, [this] { SetShown(rewardObj, true); });
    Invoke("Reveal", 1.f, [this] { Reveal(); });
}

void CardItem::Reveal() {
    SetShown(chestObj, false);
    DialogOpenCard* d = dialog.Get();
    // With no grid there is nowhere to show the result; the payment was already made in
    // ClickAction.
    if (!d) return;
    if (type == 1) {
        if (UILabel* l = d->labelInfo.Get()) {
            l->SetText("GET A NEW ROLE!");
            l->gameObject()->SetActive(true);
        }
    } else {
        d->ShowCoin(coinBase_, id, transform());
    }
}

}  // namespace rr
