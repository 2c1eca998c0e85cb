/*
 * Steers by the point 30 behind the player rather than by his own position: both the check for an
 * opponent and the distance to the ball start there. Nothing is held between calls, so the choice
 * can change every frame.
 */
#include "game/gameplay/ai/AttackOrbit.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

AttackOrbit::AttackOrbit(Actor* owner, std::vector<Handle<Actor>> opponents)
    : FSMState(StateID::AttackOrbit, owner), opList(std::move(opponents)) {
    radius = Random::Range(20.f, 25.f);
}

Vec2 AttackOrbit::GetDirection() {
    const Vec3 p = actor->transform()->position();
    const Vec3 behind = p - actor->transform()->forward() * 30.f;
    // Compared squared: 300 means about 17.3 from that point.
    if (const Actor* op = FSMUtils::GetNearestActor(opList, behind))
        if ((op->transform()->position() - behind).SqrMagnitude() < sqrtDistance)
            return FSMUtils::ActorMoveTowardsTarget(actor, op);
    Ball* ball = Ball::Instance;
    if (!ball) return {};
    // From the point behind, on the court plane: the held ball rides at hand height.
    const Vec3 b = ball->transform()->position();
    const Vec3 toBall = Vector3Extension::Flat(b - behind);
    Vec3 u = toBall.Normalized();
    const Actor* holder = ball->Catcher();
    // Forward minus the ball's direction leads ahead and away from the ball: forward (0, 1) with
    // the ball at (1, 0) gives about (-0.71, 0.71).
    if (holder && toBall.Magnitude() < radius)
        u = (Vector3Extension::Flat(holder->transform()->forward()) - u).Normalized();
    return {u.x, u.z};
}

}  // namespace rr
