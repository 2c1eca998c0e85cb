#pragma once
// Where a player fading away from a shot is: the shot clips lean and kick in place while this
// slides the shooter along a pair of curves, forward (toward the basket; a fade-away goes
// negative) and sideways, in model units. One per scene, through ShotAnimationPos::Instance.
//
// Twelve pairs, four sets of three: for set s, 3s is the turn to the right, 3s + 1 the turn to
// the left, 3s + 2 the fade turning back. The role chooses the set (AnimatorController::shotArry).
// The main scene sets the curves (content).
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class ShotAnimationPos : public Component {
public:
    static inline SceneInstance<ShotAnimationPos> Instance;
    static constexpr int kCurveCount = 12;

    std::vector<Curve> ArryX, ArryZ;  // sideways and forward, by shot curve number
    Vec3 stPos{}, foward{}, right{};
    Vec3 pos{};
    float scale = 3.f;  // the model's scale on the court

    void Awake() override;

    void Init(const Vec3& start, const Vec3& forward, const Vec3& rightDir);
    // The shooter's position t seconds into the shot on curve pair `num`; the start point
    // when there is no such pair.
    Vec3 GetShotPos(int num, float t);
};

}  // namespace rr
