#pragma once
// The small records of one collision between two players: what each participant was doing at
// the moment it happened, taken for both before either reacts (the second reaction must not see
// the first one's outcome).
#include "engine/math/Vec.h"
#include "game/gameplay/MatchTypes.h"

namespace rr {

struct BumpVelocity {
    float speed = 0;
    float bumpSpeed = 0;
    Vec3 dir{};
    Vec3 bumpDir{};
    // The displacement of one step of `dt` seconds.
    Vec3 Value(float dt) const { return (dir * speed + bumpDir * bumpSpeed) * dt; }
};

struct BumpBuffer {
    E_MoveType state = E_MoveType::None;
    Vec3 pos{};
    BumpVelocity vel;
    bool isAttack = false;    // the hit point lies less than 120 degrees off his facing
    bool isHaveBall = false;
};

struct BumpData {
    Vec3 velocity{};  // both participants' step displacements added
    Vec3 hitPoint{};
    bool isPlayerBump = false;  // one of the two is the user's own player
    BumpBuffer caster;          // the participant receiving this record
    BumpBuffer target;          // the other one
};

}  // namespace rr
