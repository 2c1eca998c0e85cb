/*
 * Builds a shop menu once: it reads the ids of its kind, has the previews made, hangs the item
 * panel under the controller and hands it both. Drags and presses on the box then reach the menu's
 * handlers.
 */
#include "game/ui/menus/ShopMenu.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "game/data/CsvUtils.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/menus/ShopItem.h"

namespace rr {

CameraBehaviour* ShopMenu::Camera() {
    GameCamera* cam = GameCamera::Instance;
    return cam ? cam->CameraBehaviour.Get() : nullptr;
}

void ShopMenu::SetUp() {
    // The flag is set before the work, so a further call cannot add a second panel.
    if (IsInit) return;
    IsInit = true;
    if (const std::vector<int>* ids = CsvUtils::GetInventoryKey(Kind())) indexList = *ids;
    // Comes after indexList is filled, since previews match its ids by position.
    std::vector<ObjectHandle> previews = MakePreviews();
    ControlStateController* c = Controller();
    // Without a controller the panel hangs from the menu itself.
    Transform* parent = c ? c->transform() : transform();
    if (GameObject* item = Resources::Instantiate(kItemPath, parent)) {
        item->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
        item->transform()->SetLocalScale({1, 1, 1});
        if (auto* s = item->GetComponent<ShopItem>()) {
            shopItem = s;
            s->Init(indexList, std::move(previews));
        }
    }
    if (!shopItem)
        Log::Error("shop: the menu '", gameObject()->name(), "' has no item panel; it shows nothing");
    if (GameObject* b = box.Get()) {
        UIEventListener* l = UIEventListener::Get(b);
        // The listener holds a handle, not a pointer, and looks the menu up on each event, so an
        // event after the menu is gone does nothing.
        Handle<ShopMenu> self = this;
        l->onDrag = [self, b = ObjectHandle(b)](Vec2 d) {
            if (ShopMenu* m = self.Get(); m && m->IsInteractive()) m->onDrag(b.Get(), d);
        };
        if (WantsPress())
            l->onPress = [self, b = ObjectHandle(b)](bool on) {
                // A release always goes through: a press held while the menu left must not stay on.
                if (ShopMenu* m = self.Get(); m && (!on || m->IsInteractive())) m->onPress(b.Get(), on);
            };
    }
}

}  // namespace rr
