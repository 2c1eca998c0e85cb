/*
 * Changes the lens on entry; isSp must already be set when Deactivate runs to keep it.
 */
#include "game/presentation/CameraStateReadyNew.h"

#include "game/presentation/CameraBehaviour.h"

namespace rr {

void CameraStateReadyNew::Activate(Actor*) { SetLens(60, 5, 100); }

void CameraStateReadyNew::Deactivate() {
    if (!owner_.isSp) SetLens(90, 3, 3200);
}

}  // namespace rr
