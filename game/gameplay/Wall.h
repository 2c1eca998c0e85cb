#pragma once
// An invisible barrier at a side of the court that knocks back any player who runs into it.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace rr {

class Actor;
class Collider;

class Wall : public Component {
public:
    void OnTriggerEnter(Collider* other) override;
    // What a wall does to a player; the trigger calls it. `inward` (a unit axis from the wall
    // toward the court's middle, zero for none) keeps the slide from going through the wall.
    static void KnockBack(Actor* actor, const Vec3& inward = {});
};

}  // namespace rr
