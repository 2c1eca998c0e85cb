#pragma once
// The court shop's view: the camera stands low in the middle of the court and turns slowly
// about the vertical axis, showing the court around it; a drag on the court view turns it by
// hand (yaw freely, pitch within +-limitX). While the user presses the view or looks at a
// model (CameraBehaviour::isPressInScene, isShowModel) it holds still.
#include "engine/math/Vec.h"
#include "game/presentation/CameraState.h"

namespace rr {

class CameraStateShopScene : public CameraState {
public:
    CameraStateShopScene(CameraBehaviour& owner, Transform* anchor);
    Transform* GetDesiredCameraTransform() override;
    void Activate(Actor* actor) override;
    // A drag on the court view, in pixels this frame.
    void onDrag(Vec2 delta);

    Vec3 rot{};        // the view's Euler angles as last set by a drag
    float speed = 10;  // degrees per second of the automatic turn
    float dragSpeedX = 10;
    float dragSpeedY = 5;
    float limitX = 15;  // degrees of pitch either way

private:
    void KeepLookAhead();
};

}  // namespace rr
