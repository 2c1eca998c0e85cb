#pragma once
// Turns an actor's steering events into his desired direction and speed, handles what being
// knocked means (dropping the ball, the ragdoll, the recovery delay) and starts shots.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/gameplay/MatchTypes.h"

namespace rr {

class Actor;
class Ball;
class GameObject;

class MoveController : public Component {
public:
    Actor* actor = nullptr;
    Handle<Ball> ball;              // the ball when this actor was made (it exists before the teams)
    ObjectHandle ragdollObj;        // the ragdoll of the last knock-out

    void Awake() override;
    void OnDestroy() override;

    // Connects the actor's steering source and move-type event (after the bump component's).
    void Init();
    // Starts a shot when the actor stands inside the shooting range.
    void ShotAction();
    // Throws a ragdoll copy of the actor.
    void SetRagdoll(Actor* a);
    // The recovery after a knock.
    void Reset();
    // The per-attack re-arm: a pending recovery is cancelled.
    void ResetInit();

private:
    void OnDirection(Vec2 dir);
    void OnInputUp(Vec2 pos);
    void OnMoveType(E_MoveType v);
    uint64_t dirHandler_ = 0, upHandler_ = 0, stateHandler_ = 0;
};

}  // namespace rr
