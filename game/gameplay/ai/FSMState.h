#pragma once
// One steering behaviour of a computer player. The state machine asks the current state for a
// running direction every frame; most states hold a decision for `disTime` seconds of game time
// (their re-decision time, from the owner's RoleActionAttri row) and return the held `dir` in
// between: that is the computer players' reaction delay, and the difficulty tables turn it.
//
// Directions are 2-component: x and z of the court. They need not be unit length (an average of
// two unit vectors is shorter): the movement only takes their direction, at full speed.
#include <array>

#include "engine/math/Vec.h"
#include "game/gameplay/MatchTypes.h"
#include "game/gameplay/ai/StateID.h"

namespace rr {

class Actor;

class FSMState {
public:
    Actor* actor = nullptr;  // the owner; the state machine lives in a component on his object
    Vec2 dir{};              // the held direction
    float disTime = 0.5f;    // seconds a decision is held
    float lastTime = 0.f;    // the game time until which `dir` is held; 0 decides at the next use

    FSMState(StateID id, Actor* owner) : actor(owner), id_(id) {}
    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    virtual Vec2 GetDirection() = 0;

    // The state a player takes in the situation: aiGroup[3] with the ball free, [2] when an
    // opponent holds it, [0] when the player holds it himself, [1] when a teammate does. It
    // depends only on its arguments (the state machine asks whichever state is current).
    static StateID GetStateID(E_TeamType _Team, E_TeamType _BallTeam, bool isCatch,
                              const std::array<int, 4>& aiGroup);

    StateID ID() const { return id_; }

protected:
    // The timed decision: a fresh `decide()` once the held one has run out, else the held one.
    template <typename F>
    Vec2 Timed(F&& decide) {
        const float now = Now();
        if (now > lastTime) {
            dir = decide();
            lastTime = now + disTime;
        }
        return dir;
    }
    // Game time (scaled): slow motion stretches the reaction delay with everything else.
    static float Now();

private:
    StateID id_;
};

}  // namespace rr
