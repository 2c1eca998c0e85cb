/*
 * Steers a player at the ball by averaging the pull toward it with the push off close teammates.
 */
#include "game/gameplay/ai/ToBall.h"

#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

ToBall::ToBall(Actor* owner, const RoleActionAttri& attri) : FSMState(StateID::ToBall, owner) {
    disTime = attri.m_ToBallRetime;
}

Vec2 ToBall::GetDirection() {
    return Timed([this] {
        Ball* ball = Ball::Instance;
        if (!ball) return dir;
        // With no teammate near, the second vector is zero, so a pull of (1, 0) comes out as (0.5,
        // 0).
        return FSMUtils::AverageDir(FSMUtils::ActorMoveTowardsTarget(actor, ball->transform()->position()),
                                    FSMUtils::SeparationOtherDir(actor));
    });
}

}  // namespace rr
