#pragma once
// The holder's run to the basket: straight at the attacking target (recomputed every frame)
// while no opponent is within m_CheckDistance; away from the nearest such opponent otherwise,
// held for m_DodgeRetime.
#include "game/gameplay/ai/FSMState.h"

namespace rr {

struct RoleActionAttri;

class AttackDodge : public FSMState {
public:
    float distance = 0;  // squared: m_CheckDistance²
    AttackDodge(Actor* owner, const RoleActionAttri& attri);
    Vec2 GetDirection() override;
};

}  // namespace rr
