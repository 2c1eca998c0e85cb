/*
 * Aims at the midpoint of actor and lookPos: an actor at height 0 gives an aim height of 25;
 * without an actor it returns null.
 */
#include "game/presentation/CameraStateShot.h"

#include "engine/scene/Transform.h"
#include "game/gameplay/Actor.h"

namespace rr {

Transform* CameraStateShot::GetDesiredCameraTransform() {
    Actor* a = PlaceBehind();
    if (!a) return nullptr;
    DefaultLookat->SetPosition((a->transform()->position() + lookPos) * 0.5f);
    return PlaceOffset();
}

}  // namespace rr
