#pragma once
// Free ball: run at it, pushed off teammates close by. Timed (m_ToBallRetime): a ball that
// bounces away is followed only at the next decision.
#include "game/gameplay/ai/FSMState.h"

namespace rr {

struct RoleActionAttri;

class ToBall : public FSMState {
public:
    ToBall(Actor* owner, const RoleActionAttri& attri);
    Vec2 GetDirection() override;
};

}  // namespace rr
