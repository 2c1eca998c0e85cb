#pragma once
// The steering source of a computer player (teammates of the user and every enemy). Each frame
// it asks the state machine which state fits the situation (who holds the ball), makes it
// current, takes its direction, keeps it inside the court and raises OnDirectionReceived. A
// situation that names Idle gives no direction at all: the player keeps his last desired
// direction and speed. It never raises OnInputUp, so a steered computer player always runs at
// full speed; it never shoots either (the ball's shot timer does).
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/gameplay/DirectionController.h"
#include "game/gameplay/ai/FSMSystem.h"

namespace rr {

class Actor;
class Ball;

class AIDirection : public DirectionController {
public:
    Actor* actor = nullptr;
    FSMSystem fsm;
    Handle<Ball> ball;  // the ball at creation (it exists before the teams)

    void Awake() override;

    // Builds the state machine (call once every actor of the match exists).
    void Init();
    // Clears the states' re-decision timers (every attack reset).
    void Reset();

    // The direction turned back toward the middle on each axis where a step of it would leave
    // the court's inner band (15 inside the sides and the baselines).
    static Vec2 ClampDirectionInPitch(const Vec3& position, Vec2 dir);

protected:
    void GetDirection() override;
};

}  // namespace rr
