#pragma once
// The match view: the camera follows the user's own player from behind and above. The anchor
// stands at the world origin, so its "3RDPos" and "3RDDir" markers are offsets from the player's
// position: the camera never turns with him, which keeps "up the screen" meaning "toward the
// basket" for the finger's steering.
#include "game/presentation/CameraState.h"

namespace rr {

class CameraState3RD : public CameraState {
public:
    CameraState3RD(CameraBehaviour& owner, Transform* anchor);
    Transform* GetDesiredCameraTransform() override;
    void Activate(Actor* actor) override;

protected:
    // DefaultPos behind the followed actor; null when he went.
    Actor* PlaceBehind();
};

}  // namespace rr
