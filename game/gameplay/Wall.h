#pragma once
// An invisible barrier at a side of the court that knocks back any player who runs into it.
#include "engine/scene/Component.h"

namespace rr {

class Actor;
class Collider;

class Wall : public Component {
public:
    void OnTriggerEnter(Collider* other) override;
    // What a wall does to a player; the trigger calls it.
    static void KnockBack(Actor* actor);
};

}  // namespace rr
