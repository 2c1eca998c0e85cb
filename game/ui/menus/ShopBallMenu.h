#pragma once
// The ball shop: every ball of the table spins on the shop stage in turn, under the shell's ball
// light; a drag turns it by hand and a press holds its spin. Its models are made at start-up.
#include <vector>

#include "engine/math/Vec.h"
#include "game/ui/menus/ShopMenu.h"

namespace rr {

class ShopBallMenu : public ShopMenu {
public:
    std::vector<ObjectHandle> ballList;  // the models, one per id of indexList
    ObjectHandle currentObj;
    Vec3 rot{};
    float speedX = 1.f;  // degrees of turn per layout unit of drag

    E_InventoryType Kind() const override { return E_InventoryType::Ball; }
    // At start-up (the shell's call): the ball models exist from the first frame.
    void Init() override { SetUp(); }
    void OnEnter() override;
    void OnExit() override;
    void onDrag(GameObject* obj, Vec2 delta) override;
    void onPress(GameObject* obj, bool isPress) override;

protected:
    std::vector<ObjectHandle> MakePreviews() override;
    bool WantsPress() const override { return true; }

private:
    void SetPressed(bool on);
};

}  // namespace rr
