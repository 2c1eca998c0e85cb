/*
 * Sets the object's scale each frame from its distance to proximityObject on the chosen axis, and
 * leaves it alone while either transform is missing.
 */
#include "game/ui/base/UIProximityScale.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace rr {

void UIProximityScale::Start() { targetObject = transform(); }

Vec3 UIProximityScale::ScaleAt(float d) const {
    // A zero or negative range cannot be divided by below, so it gives minScale.
    if (d > minScaleDistance || minScaleDistance <= 0.f) return minScale;
    // With the defaults, distance 25 of 100 gives 1 - 0.5 * 0.25 = 0.875 in x and y.
    return maxScale - (maxScale - minScale) * (d / minScaleDistance);
}

void UIProximityScale::Update() {
    if (!targetObject || !proximityObject) return;
    const Vec3 a = targetObject->position(), b = proximityObject->position();
    const float d = proximityAxis == ProximityAxis::X ? std::fabs(a.x - b.x) : std::fabs(a.y - b.y);
    targetObject->SetLocalScale(ScaleAt(d));
}

}  // namespace rr
