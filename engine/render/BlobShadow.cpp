/*
 * Turns an object's height above the ground into a shadow's place, size and strength.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace rr {

bool BlobShadow::Placement(Vec3* centre, float* diameter, float* alpha) const {
    Vec3 p = transform()->position();
    float h = std::max(0.f, p.y - groundHeight);
    // With the defaults, h = 35 gives k = 0.5, diameter 10.85 and alpha 0.25.
    float k = fadeHeight > 0 ? std::clamp(h / fadeHeight, 0.f, 1.f) : 0.f;
    *centre = {p.x, groundHeight, p.z};
    *diameter = size * (1.f - 0.45f * k);
    *alpha = opacity * (1.f - k);
    return *alpha > 0.004f;
}

Bounds BlobShadow::worldBounds() const {
    Vec3 c;
    float d, a;
    // The outputs are set even when this returns false.
    Placement(&c, &d, &a);
    return {c, {d * 0.5f, 0.1f, d * 0.5f}};
}

}  // namespace rr
