#pragma once
// A soft round shadow on the ground under an object (a character, the ball): it shrinks and
// fades as the object rises, and is gone above `fadeHeight`. Drawn with the other shadows, after
// the floor and its markings and before the transparent pass.
#include "engine/render/RenderComponent.h"

namespace rr {

class BlobShadow : public RenderComponent {
public:
    BlobShadow() : RenderComponent(RenderKind::BlobShadow) {}

    float size = 14.f;           // diameter on the ground when the object stands on it
    float fadeHeight = 70.f;     // height above the ground where it has faded out
    float opacity = 0.5f;
    float groundHeight = 0.08f;  // just above the floor
    Color4 color = Color4::Hex(0x141428);

    // Where it lies and how strong it is now; false when it has faded out.
    bool Placement(Vec3* centre, float* diameter, float* alpha) const;
    Bounds worldBounds() const override;
};

}  // namespace rr
