#pragma once
// The state machine of one computer player: the eight steering states made for him at team
// generation, and the current one. The steering source (AIDirection) picks the state the
// situation names every frame and asks it for a direction; switching never resets a state's
// timer, so a state used before holds its old decision until that runs out.
//
// A line-up may name Idle (0) and the eight states made here, nothing else: the tables are
// checked at start-up against the same list (TableCheck::kMaxAiState, tied to kStates below at
// compile time), so a missing state never turns up in the middle of a match.
#include <array>
#include <map>
#include <memory>

#include "game/gameplay/ai/FSMState.h"

namespace rr {

class Actor;

class FSMSystem {
public:
    // The states Init makes, in the order it makes them (their random draws follow it).
    static constexpr std::array<StateID, 8> kStates = {
        StateID::AttackBumpNearest, StateID::AttackDodge, StateID::AttackOrbit, StateID::AttackShot,
        StateID::DefendHolder,      StateID::DefendShot,  StateID::ToBall,      StateID::GoAndDodge};

    std::map<StateID, std::unique_ptr<FSMState>> States;

    FSMSystem();
    ~FSMSystem();
    FSMSystem(const FSMSystem&) = delete;
    FSMSystem& operator=(const FSMSystem&) = delete;

    // Never null: an Idle state without an owner until the first selection.
    FSMState* State() const { return currentState; }
    void SetState(FSMState* s);

    // Makes the eight states for `actor` from his RoleActionAttri row, against the opponents
    // the match has now (call once every actor exists). Without the row, no states: the player
    // is never steered, and the failure is logged once, here.
    void Init(Actor* actor);
    // Every state decides afresh at its next use (an attack reset).
    void Reset();
    // The state of that id, or nothing (Idle, AttackPatrol, an unknown number).
    FSMState* Find(StateID id) const;

private:
    std::unique_ptr<FSMState> idle_;
    FSMState* currentState = nullptr;
    // States by id, filled with States by Init: Find runs for every computer player every frame.
    std::array<FSMState*, 16> byId_{};
};

}  // namespace rr
