#pragma once
// The character shop: every role of the table stands on the shop stage in turn, turning slowly
// until a finger turns him by hand.
#include <vector>

#include "engine/math/Vec.h"
#include "game/ui/menus/ShopMenu.h"

namespace rr {

class ShopRoleMenu : public ShopMenu {
public:
    std::vector<ObjectHandle> roleList;  // the models, one per id of indexList
    ObjectHandle currentObj;             // the model being turned
    Vec3 rot{};
    float speed = 1.f;  // degrees of turn per layout unit of drag
    // The slow turn of the model on show (degrees per second), and how long it waits after the
    // finger let go before it turns on by itself.
    float turnSpeed = 14.f;
    float turnPause = 1.5f;

    E_InventoryType Kind() const override { return E_InventoryType::Role; }
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void onDrag(GameObject* obj, Vec2 delta) override;

protected:
    std::vector<ObjectHandle> MakePreviews() override;

private:
    float sinceDrag_ = 100.f;
};

}  // namespace rr
