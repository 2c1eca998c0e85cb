#pragma once
// Moves one actor (speed, acceleration, turning) and resolves its collisions with the players
// of the other team, in the fixed physics step. The only contact rule of the game: whoever is
// in the stronger move type and faces the other wins; the loser is knocked back (Bump) or
// flies (Fly); the user's own player who beats the holder steals the ball; a won charge without
// the ball makes the user's player burn and sprint.
//
// Order within one step, for every actor in the order the scene runs them: collision test,
// then turning, then moving. A collision makes both participants react at once, in the step of
// the one that found it, and each actor takes part in at most one collision it finds per step.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/gameplay/BumpData.h"
#include "game/gameplay/MatchTypes.h"

namespace rr {

class Actor;
class SphereCollider;

class BumpController : public Component {
public:
    Actor* actor = nullptr;
    SphereCollider* sphereCollider = nullptr;
    bool canMove = true, canRot = true, canBump = true;
    float deceleration = 2.f;  // the table's m_Decel is not used
    float acceleration = 1.f;
    float angularSpeed = 0.f;  // not read
    float minAngularSpeed = 4.f, maxAngularSpeed = 40.f;
    float speed = 0.f;  // forward, court units per second
    Vec3 desiredDir{};
    float desiredSpeed = 0.f;
    float minSpeed = 0.f, maxSpeed = 150.f;
    Vec3 bumpDir{};
    float bumpSpeed = 0.f;
    float overallMaxSpeed = 150.f;  // not read
    bool bumpFlag = false;
    std::vector<Handle<Actor>> opList;  // the opponents, in the match's list order
    float radius = 0.f;
    int bumpFly = 0;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // The turning rate for the current speed: the faster, the slower it turns.
    float GetAngularSpeed() const;
    // This step's displacement: (forward x speed + bumpDir x bumpSpeed) x the step.
    Vec3 GetVelocity() const;
    Vec3 GetVelocity(float dt) const;
    bool IsBallCatcher() const;
    // One more saved steal, reported to the unlocks.
    void StatusSteal();

    // The parts of the step, callable alone (tests, tools); FixedUpdate runs all three.
    void CollisionTest(float dt);
    void Turn(float dt);
    void Move(float dt);

private:
    void OnMoveType(E_MoveType v);
    void SetUpCollisions();
    BumpBuffer Buffer(const Vec3& hitPoint) const;
    void React(const BumpData& data);
    void CountFly();
    uint64_t stateHandler_ = 0;
};

}  // namespace rr
