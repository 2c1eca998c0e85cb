#pragma once
// Straight at the attacking target (GetMidShotPos), every frame: a holder who just runs.
#include "game/gameplay/ai/FSMState.h"

namespace rr {

class AttackShot : public FSMState {
public:
    explicit AttackShot(Actor* owner);
    Vec2 GetDirection() override;
};

}  // namespace rr
