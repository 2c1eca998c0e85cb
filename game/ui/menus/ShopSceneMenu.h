#pragma once
// The court shop: an owned court is the real court round the camera, which turns slowly in its
// middle (a drag turns it by hand, a press holds it); a locked court is shown as the model
// stage's picture of it over its card, with the road's progress toward it.
#include <vector>

#include "game/ui/menus/ShopMenu.h"

namespace rr {

class ShopSceneMenu : public ShopMenu {
public:
    // The card of each court, one per id of indexList (set by the template): shown under the
    // picture of a locked court.
    std::vector<ObjectHandle> sceneList;

    E_InventoryType Kind() const override { return E_InventoryType::Scene; }
    void OnEnter() override;
    void OnExit() override;
    void onDrag(GameObject* obj, Vec2 delta) override;
    void onPress(GameObject* obj, bool isPress) override;

protected:
    std::vector<ObjectHandle> MakePreviews() override;
    bool WantsPress() const override { return true; }
};

}  // namespace rr
