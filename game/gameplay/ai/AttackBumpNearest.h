#pragma once
// Run into the opponent nearest to the ball (the one about to take it, or holding it), pushed
// off teammates close by. Timed (m_ToNearRetime).
#include <vector>

#include "engine/scene/Handle.h"
#include "game/gameplay/ai/FSMState.h"

namespace rr {

struct RoleActionAttri;

class AttackBumpNearest : public FSMState {
public:
    std::vector<Handle<Actor>> opActors;  // the opponents, in the match's list order
    AttackBumpNearest(Actor* owner, const RoleActionAttri& attri, std::vector<Handle<Actor>> opponents);
    Vec2 GetDirection() override;
};

}  // namespace rr
