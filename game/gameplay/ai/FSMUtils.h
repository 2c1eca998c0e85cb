#pragma once
// The vector utilities the AI states are built from. Everything works on the court plane: the
// positions are taken flat (y = 0) and the results are (x, z) pairs.
//
// No allocation here: every computer player runs several of these each frame. The player sets
// are walked straight off the match manager's actor list, in its order (the order ties are
// broken in), instead of being gathered into lists first.
#include <span>

#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"

namespace rr {

class Actor;

class FSMUtils {
public:
    // The squared distance below which a teammate pushes a player away.
    static constexpr float kSeparationSqrDistance = 200;

    // The unit vector from the flat actor position to the flat target.
    static Vec2 ActorMoveTowardsTarget(const Actor* actor, const Vec3& target);
    static Vec2 ActorMoveTowardsTarget(const Actor* actor, const Actor* target);
    // The unit vector from the flat target to the flat actor position (away from the target).
    static Vec2 ActorAvoidTarget(const Actor* actor, const Vec3& target);
    static Vec2 ActorAvoidTarget(const Actor* actor, const Actor* target);
    // The average of ActorAvoidTarget over the teammates within kSeparationSqrDistance
    // (squared); zero when there are none.
    static Vec2 SeparationOtherDir(const Actor* actor);
    // The sum divided by the count (not normalised); zero for none.
    static Vec2 AverageDir(std::span<const Vec2> list);
    static Vec2 AverageDir(Vec2 a, Vec2 b) {
        const Vec2 l[2] = {a, b};
        return AverageDir(l);
    }
    // The actor of the list with the smallest squared distance to the target (ties keep list
    // order); players gone since the list was made are skipped. Nothing for an empty list.
    static Actor* GetNearestActor(std::span<const Handle<Actor>> actors, const Vec3& target);
    // The opponent nearest to the actor among those whose squared distance to him is below
    // `sqrDistance`; nothing when there is none.
    static Actor* GetNearestOpponentWithin(const Actor* actor, float sqrDistance);
    // The running target of an attacker: 30 short of the far baseline of the basket his team
    // attacks, straight up the court from where he stands when he is well inside the dunk
    // area's width, else on the centre line.
    static Vec3 GetMidShotPos(const Actor* actor);
};

}  // namespace rr
