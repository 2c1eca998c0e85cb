/*
 * Plays the unlock banner as a small state machine on real time. Show sets the picture, title and
 * closed lock and enables the component; Update then passes two deadlines, opening the lock at the
 * first and hiding the banner at the second, after which the component disables itself.
 */
#include "game/ui/menus/UnlockItem.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"

namespace rr {
namespace {
void SetShown(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get()) o->SetActive(on);
}
}  // namespace

const char* UnlockItem::TitleOf(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return "NEW CHARACTER";
        case E_InventoryType::Scene:
            return "NEW SCENE";
        case E_InventoryType::Ball:
            return "NEW BALL";
    }
    return "";
}

void UnlockItem::Awake() {
    // Off until the first unlock: an idle banner takes no frames.
    if (!isShow) SetEnabled(false);
}

GameObject* UnlockItem::Banner() const {
    GameObject* b = banner.Get();
    return b ? b : gameObject();
}

void UnlockItem::Show(E_InventoryType type) {
    if (UILabel* l = labelName.Get()) l->SetText(TitleOf(type));
    // The enum's value is the index into texObj, so their orders must match; a type outside the
    // array hides every picture.
    for (size_t i = 0; i < texObj.size(); ++i)
        SetShown(texObj[i], static_cast<int>(i) == static_cast<int>(type));
    GameObject* b = Banner();
    b->SetActive(true);
    // The pop-in from its start, also when a second unlock comes while the first is on screen.
    std::vector<UITweener*> tweens;
    b->GetComponentsInChildren<UITweener>(tweens, true);
    for (UITweener* t : tweens) {
        t->ResetToBeginning();
        t->Sample(0.f, false);
        t->PlayForward();
    }
    SetShown(lockObj, true);
    SetShown(unlockObj, false);
    isShow = true;
    isHide = false;
    // Shown at 10.0, the lock opens at 11.0 and the banner goes at 12.0. A second Show at 10.6
    // closes the lock again and moves the opening to 11.6.
    fTime = Time::realtimeSinceStartup + 1.0;
    // Enabled last: an Awake that ran during the activation above would still find isShow false
    // and switch the component off.
    SetEnabled(true);
}

void UnlockItem::Update() {
    if (!isShow) {
        SetEnabled(false);
        return;
    }
    if (Time::realtimeSinceStartup < fTime) return;
    if (!isHide) {
        isHide = true;
        SetShown(lockObj, false);
        SetShown(unlockObj, true);
        // Counted from now, not from the old deadline, so the open lock gets its full second even
        // after a long frame.
        fTime = Time::realtimeSinceStartup + 1.0;
        return;
    }
    isShow = false;
    Banner()->SetActive(false);
    SetEnabled(false);
}

}  // namespace rr
