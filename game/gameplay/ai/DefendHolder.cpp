/*
 * Steers a player by who has the ball: toward a loose ball, toward a point ahead of the holder, or
 * along the holder's own facing. Each result is averaged with a push away from others, and nothing
 * is held between calls.
 */
#include "game/gameplay/ai/DefendHolder.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

DefendHolder::DefendHolder(Actor* owner) : FSMState(StateID::DefendHolder, owner) {
    radius = Random::Range(10.f, 30.f);
}

Vec2 DefendHolder::GetDirection() {
    Ball* ball = Ball::Instance;
    if (!ball) return {};
    const Vec3 b = ball->transform()->position();
    const Actor* holder = ball->Catcher();
    // The ball between holders (a drop, a shot in the air): nobody to mark, so go for it.
    if (!holder)
        return FSMUtils::AverageDir(FSMUtils::SeparationOtherDir(actor),
                                    FSMUtils::ActorMoveTowardsTarget(actor, b));
    const Vec3 f = holder->transform()->forward();
    Vec2 v{f.x, f.z};
    // The distance is to the ball, not the holder, and ignores height, so a ball held high does
    // not count as farther away.
    const Vec3 toBall = Vector3Extension::Flat(b - actor->transform()->position());
    if (toBall.Magnitude() >= radius) v = FSMUtils::ActorMoveTowardsTarget(actor, b + f * foward);
    return FSMUtils::AverageDir(FSMUtils::SeparationOtherDir(actor), v);
}

}  // namespace rr
