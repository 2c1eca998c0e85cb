#pragma once
// The shop's ball on display: it spins slowly about an axis that changes every 3 s.
#include "engine/math/Vec.h"
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class GameObject;

class BallRot : public Component {
public:
    ObjectHandle shadow;  // set by the shop; shown on the first frame
    Vec3 dir{};                    // the spin axis
    float speed = 50.f;            // degrees per second
    float fTime = 6.f;             // past 3 s: the first frame picks an axis at once
    // While the user presses the ball (the shop turns it by hand) it stays still.
    bool isPressed = false;

    void Update() override;

private:
    uint32_t spinSeed_ = 0x9E3779B9u;
};

// Keeps an object at a fixed offset from its target (a shadow under the shop's ball); it
// deactivates itself when the target does.
class ShadowFollow : public Component {
public:
    ObjectHandle target;
    Vec3 pos{};  // the offset, taken before the first frame

    void Start() override;
    void Update() override;
};

}  // namespace rr
