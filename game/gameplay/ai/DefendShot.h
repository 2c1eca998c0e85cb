#pragma once
// Fall back and cover the basket: sideways always toward the ball; up or down the court toward
// the ball near the own baseline, back toward the baseline when ahead of the ball, as before
// otherwise. Timed (m_TurnBackRetime).
#include "game/gameplay/ai/FSMState.h"

namespace rr {

struct RoleActionAttri;

class DefendShot : public FSMState {
public:
    float m_BallOffset = 0;       // random in [m_BallOffMin, m_BallOffMax]
    float m_TouchDownOffset = 0;  // random in [m_TouchDownOffMin, m_TouchDownOffMax]
    DefendShot(Actor* owner, const RoleActionAttri& attri);
    Vec2 GetDirection() override;
};

}  // namespace rr
