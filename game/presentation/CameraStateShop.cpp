/*
 * Leaves its markers where they are and sets the lens on activation, because the view before may
 * have left a narrower one.
 */
#include "game/presentation/CameraStateShop.h"

namespace rr {

CameraStateShop::CameraStateShop(CameraBehaviour& owner, Transform* anchor)
    : CameraState(owner, anchor, Kind::Fixed, "ShopPos", "ShopDir", "CameraOffsetShop") {}

Transform* CameraStateShop::GetDesiredCameraTransform() { return PlaceOffset(); }

void CameraStateShop::Activate(Actor*) { SetLens(90, 3, 3200); }

}  // namespace rr
