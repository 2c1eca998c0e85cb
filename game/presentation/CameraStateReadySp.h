#pragma once
// The ready view turned to one point of the progress road (GameCamera::nowPoint): on
// activation its markers move to 14 above and 10 behind the point and to the point itself; then
// it is the plain ready view (the camera glides there at the slower special factor, isSp).
#include "game/presentation/CameraStateReady.h"

namespace rr {

class CameraStateReadySp : public CameraStateReady {
public:
    using CameraStateReady::CameraStateReady;
    void Activate(Actor* actor) override;
};

}  // namespace rr
