#pragma once
// The ready view of the start screens: the camera stands at the anchor's "ReadyPos" marker and
// looks at its "ReadyDir" marker, wherever those were last put. The newer ready view and the
// view of one point of the progress road build on it (CameraStateReadyNew, CameraStateReadySp).
#include "game/presentation/CameraState.h"

namespace rr {

class CameraStateReady : public CameraState {
public:
    CameraStateReady(CameraBehaviour& owner, Transform* anchor);
    Transform* GetDesiredCameraTransform() override;
};

}  // namespace rr
