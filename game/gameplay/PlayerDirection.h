#pragma once
// The one-finger floating joystick of the user's own player: where the finger touches down is
// the centre for the whole drag, the direction from there to the finger (turned by the camera)
// is the running direction; only the direction counts, not the distance. Lifting the finger
// stops the player (and shoots, decided by the movement component).
//
// A press that began on the interface (a button) is the interface's, not the joystick's.
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/gameplay/DirectionController.h"

namespace rr {

class Camera;

class PlayerDirection : public DirectionController {
public:
    float m_SqrDeadZone = 0.f;  // squared, in pixels: 3 % of the screen width
    Handle<Camera> m_Camera;  // the main camera, refreshed every frame (a court switch may change it)
    Vec2 startPos{};
    bool isDown = false;

    void Awake() override;

protected:
    void GetDirection() override;
};

}  // namespace rr
