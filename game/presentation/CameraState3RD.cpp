/*
 * Follows the actor given to Activate by adding the markers' positions to his, then lets
 * PlaceOffset aim the camera from the two results.
 */
#include "game/presentation/CameraState3RD.h"

#include "engine/scene/Transform.h"
#include "game/gameplay/Actor.h"

namespace rr {

CameraState3RD::CameraState3RD(CameraBehaviour& owner, Transform* anchor)
    : CameraState(owner, anchor, Kind::Following, "3RDPos", "3RDDir", "CameraOffset3rd", "CameraPos3rd",
                  "CameraDir3rd") {}

void CameraState3RD::Activate(Actor* actor) {
    actorTs = actor;
    SetLens(90, 3, 3200);
}

Actor* CameraState3RD::PlaceBehind() {
    Actor* a = actorTs.Get();
    // With the actor at (10, 0, 5) and the marker at (0, 8, -6), DefaultPos lands at (10, 8, -1),
    // whichever way he faces.
    if (a) DefaultPos->SetPosition(a->transform()->position() + posTs->position());
    return a;
}

Transform* CameraState3RD::GetDesiredCameraTransform() {
    Actor* a = PlaceBehind();
    if (!a) return nullptr;
    DefaultLookat->SetPosition(a->transform()->position() + lookAtTs->position());
    return PlaceOffset();
}

}  // namespace rr
