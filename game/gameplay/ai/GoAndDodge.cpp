#include "game/gameplay/ai/GoAndDodge.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

GoAndDodge::GoAndDodge(Actor* owner, const RoleActionAttri& attri, Handle<Actor> target)
    : FSMState(StateID::GoAndDodge, owner), m_Target(target) {
    distance = 2 * attri.m_CheckDistance * attri.m_CheckDistance;
    disTime = attri.m_DodgeRetime;
    // Two draws in this order (x, then z): the match's random sequence depends on it.
    const float x = Random::Range(-1.f, 1.f);
    const float z = Random::Range(-1.f, 1.f);
    dir = {x, z};
}

Vec2 GoAndDodge::GetDirection() {
    const Actor* near = FSMUtils::GetNearestOpponentWithin(actor, distance);
    if (!near) {
        const Actor* target = m_Target.Get();
        if (!target) return dir;
        // Toward the target's spot on the floor from where the actor is, his own height kept.
        const Vec3 t = target->transform()->position();
        const Vec3 d = (Vec3{t.x, 0, t.z} - actor->transform()->position()).Normalized();
        return {d.x, d.z};
    }
    return Timed([&] { return FSMUtils::ActorAvoidTarget(actor, near); });
}

}  // namespace rr
