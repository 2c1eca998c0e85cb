#pragma once
// Scales its object by its distance to another object along one axis: full size (maxScale) when
// the two touch, shrinking linearly to minScale at minScaleDistance and staying there beyond.
// The in-match screen's flying key grows as it nears its slot.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace rr {

class Transform;

enum class ProximityAxis : int32_t { X = 0, Y = 1 };

class UIProximityScale : public Component {
public:
    Vec3 maxScale{1, 1, 1};
    Vec3 minScale{0.5f, 0.5f, 1};
    float minScaleDistance = 100.f;
    ProximityAxis proximityAxis = ProximityAxis::Y;
    Transform* proximityObject = nullptr;  // lives at least as long as this object (a sibling or parent's)
    Transform* targetObject = nullptr;     // its own transform, from the first frame on

    void Start() override;
    void Update() override;
    // The scale at distance d.
    Vec3 ScaleAt(float d) const;
};

}  // namespace rr
