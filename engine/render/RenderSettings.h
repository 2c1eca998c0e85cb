#pragma once
// The light of the world: one strong key light from above and in front (behind the broadcast
// camera), a soft sky-to-ground ambient, optional distance fog, and how shadows are laid on the
// ground. Each court sets its mood here.
#include "engine/math/Vec.h"

namespace rr {

struct RenderSettings {
    Vec3 lightDirection{0.25f, -1.f, 0.6f};  // the way the light travels (normalised when used)
    Color4 lightColor{0.64f, 0.61f, 0.56f, 1.f};
    Color4 skyAmbient{0.44f, 0.46f, 0.53f, 1.f};
    Color4 groundAmbient{0.30f, 0.27f, 0.28f, 1.f};
    bool fog = false;
    Color4 fogColor{0.7f, 0.8f, 0.9f, 1.f};
    float fogStart = 600.f, fogEnd = 2000.f;
    float shadowGroundHeight = 0.06f;  // the projected shadows' plane (the floor is at 0)
    Color4 shadowColor{0.05f, 0.04f, 0.12f, 0.28f};

    static RenderSettings& Current() {
        static RenderSettings s;
        return s;
    }
};

}  // namespace rr
