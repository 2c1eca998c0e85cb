#pragma once
// What the three shop menus (characters, balls, courts) share: the panel ("UI/Item/ShopItem")
// over a preview of the items, made once per run and kept (leaving a menu only hides its
// previews), and the touch area over the preview that turns the model or the court view.
//
// The set-up (the previews, the panel, the touch area) runs at the first entry; the ball shop
// runs it at start-up already (the shell's Init), so its models exist before anyone looks.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/data/E_InventoryType.h"
#include "game/ui/base/ShellMenu.h"

namespace rr {

class CameraBehaviour;
class GameObject;
class ShopItem;

class ShopMenu : public ShellMenu {
public:
    static constexpr const char* kItemPath = "UI/Item/ShopItem";

    ObjectHandle box;  // the touch area over the preview (set by the template)
    Handle<ShopItem> shopItem;
    bool IsInit = false;
    std::vector<int> indexList;  // the kind's item ids, in table order

    virtual E_InventoryType Kind() const = 0;
    // A drag over the preview, in layout units this frame.
    virtual void onDrag(GameObject* obj, Vec2 delta) = 0;
    virtual void onPress(GameObject* /*obj*/, bool /*isPress*/) {}

    // Once per run: the ids, the previews, the panel and the touch area.
    void SetUp();

protected:
    // One preview object per id of indexList, in the same order.
    virtual std::vector<ObjectHandle> MakePreviews() = 0;
    // Whether the touch area reports presses too (the ball and court menus).
    virtual bool WantsPress() const { return false; }
    static CameraBehaviour* Camera();
};

}  // namespace rr
