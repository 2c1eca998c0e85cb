/*
 * Steering and targeting helpers for the AI states, holding no state of their own. The direction
 * helpers drop height first, so a result's second component is world z, and the Actor overloads
 * only forward the target's position to the Vec3 ones. The searches walk their list once and
 * compare squared distances, which spares a square root for each player. Actor pointers passed to
 * the move, avoid and mid-shot helpers must not be null.
 */
#include "game/gameplay/ai/FSMUtils.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {
namespace {
Vec2 Flat2(const Vec3& v) { return {v.x, v.z}; }
}  // namespace

Vec2 FSMUtils::ActorMoveTowardsTarget(const Actor* actor, const Vec3& target) {
    return (Flat2(target) - Flat2(actor->transform()->position())).Normalized();
}

Vec2 FSMUtils::ActorMoveTowardsTarget(const Actor* actor, const Actor* target) {
    return ActorMoveTowardsTarget(actor, target->transform()->position());
}

Vec2 FSMUtils::ActorAvoidTarget(const Actor* actor, const Vec3& target) {
    return (Flat2(actor->transform()->position()) - Flat2(target)).Normalized();
}

Vec2 FSMUtils::ActorAvoidTarget(const Actor* actor, const Actor* target) {
    return ActorAvoidTarget(actor, target->transform()->position());
}

Vec2 FSMUtils::SeparationOtherDir(const Actor* actor) {
    GameManager* gm = GameManager::Instance;
    if (!gm || !actor) return {};
    // The match manager's GetActorByDistance(actor, true, 200), without its list.
    const Vec3 p = actor->transform()->position();
    Vec2 sum{};
    int n = 0;
    for (const Actor* mate : gm->actorList) {
        if (mate == actor || mate->teamType != actor->teamType) continue;
        const Vec3 m = mate->transform()->position();
        // Height counts in this range test although the push itself is flat. The limit is squared:
        // a teammate 14 away (196) pushes, one 15 away (225) does not.
        if ((m - p).SqrMagnitude() >= kSeparationSqrDistance) continue;
        sum += ActorAvoidTarget(actor, m);
        ++n;
    }
    // The mean is not normalised, so two teammates on opposite sides cancel out to nearly nothing.
    // The count check avoids dividing by zero.
    return n ? sum / static_cast<float>(n) : Vec2{};
}

Vec2 FSMUtils::AverageDir(std::span<const Vec2> list) {
    if (list.empty()) return {};
    Vec2 sum{};
    for (Vec2 v : list) sum += v;
    return sum / static_cast<float>(list.size());
}

Actor* FSMUtils::GetNearestActor(std::span<const Handle<Actor>> actors, const Vec3& target) {
    Actor* best = nullptr;
    float bestSqr = 0;
    for (const Handle<Actor>& h : actors) {
        Actor* a = h.Get();
        if (!a) continue;
        const float d = (a->transform()->position() - target).SqrMagnitude();
        if (!best || d < bestSqr) best = a, bestSqr = d;  // strictly nearer: ties keep list order
    }
    return best;
}

Actor* FSMUtils::GetNearestOpponentWithin(const Actor* actor, float sqrDistance) {
    GameManager* gm = GameManager::Instance;
    if (!gm || !actor) return nullptr;
    const Vec3 p = actor->transform()->position();
    Actor* best = nullptr;
    float bestSqr = 0;
    for (Actor* other : gm->actorList) {
        if (other->teamType == actor->teamType) continue;
        const float d = (other->transform()->position() - p).SqrMagnitude();
        if (d >= sqrDistance) continue;
        // A null best marks the first candidate, so the starting 0 in bestSqr is never compared.
        if (!best || d < bestSqr) best = other, bestSqr = d;
    }
    return best;
}

Vec3 FSMUtils::GetMidShotPos(const Actor* actor) {
    const float L = actor->teamType == E_TeamType::Player ? HelpUtil::sizeY - 30 : -(HelpUtil::sizeY - 30);
    // Relative to the actors' parent, which stands at the origin: the court's own frame.
    const float x = actor->transform()->localPosition().x;
    // Both bounds are exclusive: if AimX were 40, x = 34 would be kept and x = 35 would give the
    // centre line.
    if (x > 5 - HelpUtil::AimX && x < HelpUtil::AimX - 5) return {x, 0, L};
    return {0, 0, L};
}

}  // namespace rr
