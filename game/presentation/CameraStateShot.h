#pragma once
// The shot view: placed behind the shooter like the match view, but aimed halfway between him
// and a point 50 above the player team's basket, so that the ball's flight and the rim share the
// picture. Only the user's own shots use it, and he always shoots at that basket.
#include "engine/math/Vec.h"
#include "game/gameplay/HelpUtil.h"
#include "game/presentation/CameraState3RD.h"

namespace rr {

class CameraStateShot : public CameraState3RD {
public:
    using CameraState3RD::CameraState3RD;
    Transform* GetDesiredCameraTransform() override;

    static constexpr Vec3 lookPos{HelpUtil::defPlayerPos.x, 50, HelpUtil::defPlayerPos.z};
};

}  // namespace rr
