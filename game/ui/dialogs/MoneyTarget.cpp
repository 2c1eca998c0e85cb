/*
 * Finds the point rewards fly to, expressed in the caller's local space. The real icon is
 * preferred; otherwise a point is built in the UI root's space and converted through world space.
 */
#include "game/ui/dialogs/MoneyTarget.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/ShellMenu.h"

namespace rr {
namespace {
Transform* MoneyIcon() {
    ShellManager* shell = ShellManager::Instance;
    ShellMenu* top = shell ? shell->GetMenu(E_MenuType::TopMenu) : nullptr;
    if (!top) return nullptr;
    // The name is tried first because it is exact; the sprite search takes the first match in the
    // order the children are returned.
    if (Transform* named = top->transform()->FindDeep("SpriteMoney")) return named;
    std::vector<UISprite*> sprites;
    top->gameObject()->GetComponentsInChildren<UISprite>(sprites, true);
    for (UISprite* s : sprites)
        if (s->spriteName() == "ui_diamond") return s->transform();
    return nullptr;
}
}  // namespace

Vec3 MoneyTargetIn(const Transform* space) {
    if (!space) return {};
    if (const Transform* icon = MoneyIcon()) return space->InverseTransformPoint(icon->position());
    // The top of the layout, in the UI root's space.
    const UIRoot* root = space->gameObject()->GetComponentInParent<UIRoot>();
    const float height =
        root ? static_cast<float>(root->layout().height) : static_cast<float>(UIRoot::kReferenceHeight);
    // Measured from the middle of the layout: a height of 1280 gives y = 640 - 70 = 570. Without a
    // root the point is used as a world position.
    const Vec3 top{200.f, height / 2.f - 70.f, 0.f};
    const Vec3 world = root ? root->transform()->TransformPoint(top) : top;
    return space->InverseTransformPoint(world);
}

}  // namespace rr
