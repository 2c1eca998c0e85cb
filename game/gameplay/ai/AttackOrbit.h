#pragma once
// A teammate of the holder: charges an opponent who comes up behind him; otherwise runs at the
// ball, and once close to it, ahead of the holder (escorting him up the court). Every frame.
#include <vector>

#include "engine/scene/Handle.h"
#include "game/gameplay/ai/FSMState.h"

namespace rr {

class AttackOrbit : public FSMState {
public:
    float radius = 0;                   // random in [20, 25]: how close to the ball counts as escorting
    float sqrtDistance = 300;           // squared: an opponent this close behind is charged
    std::vector<Handle<Actor>> opList;  // the opponents, in the match's list order
    AttackOrbit(Actor* owner, std::vector<Handle<Actor>> opponents);
    Vec2 GetDirection() override;
};

}  // namespace rr
