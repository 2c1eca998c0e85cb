/*
 * Slides a shooter along a numbered curve pair, from the start point and directions that Init must
 * set first.
 */
#include "game/gameplay/ShotAnimationPos.h"

namespace rr {

void ShotAnimationPos::Awake() { Instance.Set(this); }

void ShotAnimationPos::Init(const Vec3& start, const Vec3& forward, const Vec3& rightDir) {
    stPos = start;
    foward = forward;
    right = rightDir;
}

Vec3 ShotAnimationPos::GetShotPos(int num, float t) {
    if (num < 0 || num >= static_cast<int>(ArryX.size()) || num >= static_cast<int>(ArryZ.size())) {
        pos = stPos;
        return pos;
    }
    const size_t i = static_cast<size_t>(num);
    // With scale 3, curve values of 1 forward and 0.5 sideways give offsets of 3 and 1.5.
    pos = stPos + foward * (ArryZ[i].Evaluate(t) * scale) + right * (ArryX[i].Evaluate(t) * scale);
    return pos;
}

}  // namespace rr
