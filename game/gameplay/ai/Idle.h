#pragma once
// No steering: the state machine's starting state, and what a line-up's 0 names. The selection
// never asks it for a direction (a situation that maps to Idle gives none, so the player keeps
// running the way he ran); it answers zero for whoever does.
#include "game/gameplay/ai/FSMState.h"

namespace rr {

class Idle : public FSMState {
public:
    explicit Idle(Actor* owner) : FSMState(StateID::Idle, owner) {}
    Vec2 GetDirection() override { return {}; }
};

}  // namespace rr
