/*
 * Steers a player at the opponent closest to the ball, not the one closest to himself, blended
 * with a push away from others. The whole choice runs inside Timed, so ball and target are looked
 * up again only when the held direction has run out.
 */
#include "game/gameplay/ai/AttackBumpNearest.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

AttackBumpNearest::AttackBumpNearest(Actor* owner, const RoleActionAttri& attri,
                                     std::vector<Handle<Actor>> opponents)
    : FSMState(StateID::AttackBumpNearest, owner), opActors(std::move(opponents)) {
    disTime = attri.m_ToNearRetime;
}

Vec2 AttackBumpNearest::GetDirection() {
    return Timed([this] {
        Ball* ball = Ball::Instance;
        // Returning the held direction keeps him running as before, and Timed still starts a new
        // wait.
        if (!ball) return dir;
        const Vec3 b = ball->transform()->position();
        // Nobody to charge (a match without opponents): the ball itself.
        const Actor* target = FSMUtils::GetNearestActor(opActors, b);
        const Vec2 towards = target ? FSMUtils::ActorMoveTowardsTarget(actor, target)
                                    : FSMUtils::ActorMoveTowardsTarget(actor, b);
        return FSMUtils::AverageDir(towards, FSMUtils::SeparationOtherDir(actor));
    });
}

}  // namespace rr
