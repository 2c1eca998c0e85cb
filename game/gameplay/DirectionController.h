#pragma once
// The steering source of one actor. Each frame the base asks the concrete source for a
// direction; the source raises its events, which the actor's movement component turns into a
// desired direction and speed. Directions are 2-component: x and z of the court.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace rr {

class DirectionController : public Component {
public:
    Event<Vec2> OnDirectionReceived;
    Event<Vec2> OnInputDown;  // touch position in screen pixels
    Event<Vec2> OnInputUp;

    void Update() override { GetDirection(); }

protected:
    virtual void GetDirection() = 0;
};

}  // namespace rr
