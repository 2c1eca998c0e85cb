/*
 * Copies the two marker positions into the default position and look-at transforms on each query,
 * so a subclass that moves the markers moves the view.
 */
#include "game/presentation/CameraStateReady.h"

#include "engine/scene/Transform.h"

namespace rr {

CameraStateReady::CameraStateReady(CameraBehaviour& owner, Transform* anchor)
    : CameraState(owner, anchor, Kind::Following, "ReadyPos", "ReadyDir", "CameraOffsetReady",
                  "CameraPosReady", "CameraDirReady") {}

Transform* CameraStateReady::GetDesiredCameraTransform() {
    DefaultPos->SetPosition(posTs->position());
    DefaultLookat->SetPosition(lookAtTs->position());
    return PlaceOffset();
}

}  // namespace rr
