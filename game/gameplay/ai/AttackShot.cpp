/*
 * Computes a fresh direction on every call; without Timed, the held direction and timer play no
 * part.
 */
#include "game/gameplay/ai/AttackShot.h"

#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

AttackShot::AttackShot(Actor* owner) : FSMState(StateID::AttackShot, owner) {}

Vec2 AttackShot::GetDirection() {
    return FSMUtils::ActorMoveTowardsTarget(actor, FSMUtils::GetMidShotPos(actor));
}

}  // namespace rr
