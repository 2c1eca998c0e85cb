#include "game/gameplay/ai/AttackDodge.h"

#include "game/data/CsvRecords.h"
#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

AttackDodge::AttackDodge(Actor* owner, const RoleActionAttri& attri) : FSMState(StateID::AttackDodge, owner) {
    distance = attri.m_CheckDistance * attri.m_CheckDistance;
    disTime = attri.m_DodgeRetime;
}

Vec2 AttackDodge::GetDirection() {
    const Actor* near = FSMUtils::GetNearestOpponentWithin(actor, distance);
    // The open run is not held: it is not a decision, and it leaves the last dodge's timer and
    // direction as they were (a dodge still held resumes when an opponent comes close again).
    if (!near) return FSMUtils::ActorMoveTowardsTarget(actor, FSMUtils::GetMidShotPos(actor));
    return Timed([&] { return FSMUtils::ActorAvoidTarget(actor, near); });
}

}  // namespace rr
