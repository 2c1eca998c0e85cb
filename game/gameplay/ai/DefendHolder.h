#pragma once
// Mark the holder: from afar run to the point 25 in front of him (to meet him head on), close
// by run alongside him; pushed off teammates close by. Every frame.
#include "game/gameplay/ai/FSMState.h"

namespace rr {

class DefendHolder : public FSMState {
public:
    float foward = 25;  // how far in front of the holder the marker aims
    float radius = 0;   // random in [10, 30]: closer than this to the ball he runs alongside
    explicit DefendHolder(Actor* owner);
    Vec2 GetDirection() override;
};

}  // namespace rr
