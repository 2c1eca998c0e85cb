#pragma once
// Run to the user's own player (the first actor of the match), away from the nearest opponent
// within twice the squared check distance, that dodge held for m_DodgeRetime.
#include "engine/scene/Handle.h"
#include "game/gameplay/ai/FSMState.h"

namespace rr {

struct RoleActionAttri;

class GoAndDodge : public FSMState {
public:
    Handle<Actor> m_Target;  // the user's own player
    float distance = 0;      // squared: 2 × m_CheckDistance²
    GoAndDodge(Actor* owner, const RoleActionAttri& attri, Handle<Actor> target);
    Vec2 GetDirection() override;
};

}  // namespace rr
