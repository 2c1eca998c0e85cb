#pragma once
// The ball and role shops' view: a fixed camera on the menus' model stage, at the anchor's
// "ShopPos" marker looking at its "ShopDir" marker, through the match lens.
#include "game/presentation/CameraState.h"

namespace rr {

class CameraStateShop : public CameraState {
public:
    CameraStateShop(CameraBehaviour& owner, Transform* anchor);
    Transform* GetDesiredCameraTransform() override;
    void Activate(Actor* actor) override;
};

}  // namespace rr
