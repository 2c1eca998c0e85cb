/*
 * Shows a gain of num diamonds, aims the flying label at the money counter and closes itself by
 * timer. The timer and any other caller share CloseAction, which lets go of stopUpdateMoney only
 * while the dialog is open.
 */
#include "game/ui/dialogs/DialogGetMoney.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/MoneyTarget.h"

namespace rr {

void DialogGetMoney::Set(int num) {
    UILabel* label = labelInfo.Get();
    if (label) label->SetText("+" + std::to_string(num));
    // The tween sits on the label's parent, so the target is worked out for that object's own
    // parent. Without a label there is no flight.
    if (Transform* flying = label ? label->transform()->parent() : nullptr)
        if (auto* move = flying->gameObject()->GetComponent<TweenPosition>())
            move->to = MoneyTargetIn(flying->parent());
    Invoke("CloseAction", kLife, [this] { CloseAction(); });
}

void DialogGetMoney::CloseAction() {
    if (!IsOpen()) return;
    if (ShellManager* shell = ShellManager::Instance) shell->stopUpdateMoney = false;
    Close();
}

}  // namespace rr
