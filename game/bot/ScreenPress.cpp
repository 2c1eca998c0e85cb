/*
 * Looks a button up by name, then puts it through a chain of checks, each with its own reason in
 * `why`; `obj` is set only when all of them pass, so callers can test it alone.
 */
#include "game/bot/ScreenPress.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/content/ui/ScreenCheck.h"

namespace rr {
namespace {
// The object counts as below itself, so a hit on the button or on any of its children passes; a
// null hit gives false.
bool IsBelow(const GameObject* o, const GameObject* ancestor) {
    for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

ScreenTarget FindPressable(GameObject* root, const std::string& name) {
    ScreenTarget t;
    GameObject* obj = ScreenCheck::FindDeep(root, name);
    if (!obj) {
        // ScreenBot::Poll tells a missing button by this text's opening "no '": reworded, it would
        // be waited for instead of failing at once.
        t.why = "no '" + name + "' on '" + (root ? root->name() : std::string("nothing")) + "'";
        return t;
    }
    if (!obj->activeInHierarchy()) {
        t.why = "'" + name + "' is hidden";
        return t;
    }
    auto* collider = obj->GetComponent<UICollider>();
    if (!collider || !collider->enabled()) {
        t.why = "'" + name + "' takes no touch now";
        return t;
    }
    const UIRect r = collider->worldRect();
    const Vec2 centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
    UIRoot* ui = obj->GetComponentInParent<UIRoot>();
    if (!ui) {
        t.why = "'" + name + "' is not under a UI root";
        return t;
    }
    GameObject* hit = UIEventSystem::HitTest(ui, centre);
    if (!IsBelow(hit, obj)) {
        t.why = "'" + name + "' is covered by '" + (hit ? hit->name() : std::string("nothing")) + "'";
        return t;
    }
    t.obj = obj;
    t.pixels = ui->LayoutToScreen(centre);
    return t;
}

}  // namespace rr
