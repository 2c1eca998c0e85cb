/*
 * Turns linear progress into an eased factor by running the chosen tweeny curve from 0 to 1,
 * pinning the ends where a curve needs it.
 */
#include "engine/tween/Ease.h"

// Debian's tweeny 3 uses fixed-width integer types without including their header.
#include <cstdint>
#include <tweeny/easing.h>

#include "engine/math/Mathf.h"

namespace rr {

float Evaluate(Ease ease, float t) {
    // Late callers may pass progress past the end: 1.2 is evaluated as 1.
    t = Mathf::Clamp01(t);
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return E::quadraticIn.run(t, 0.f, 1.f);
        case Ease::QuadOut: return E::quadraticOut.run(t, 0.f, 1.f);
        case Ease::QuadInOut: return E::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::CubicIn: return E::cubicIn.run(t, 0.f, 1.f);
        case Ease::CubicOut: return E::cubicOut.run(t, 0.f, 1.f);
        case Ease::CubicInOut: return E::cubicInOut.run(t, 0.f, 1.f);
        case Ease::SineIn: return E::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::SineOut: return E::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::SineInOut: return E::sinusoidalInOut.run(t, 0.f, 1.f);
        // The usual curve, 1 - 2^(-10t), only reaches about 0.999 at t = 1, so the end is returned
        // exactly.
        case Ease::ExpoOut: return t >= 1.f ? 1.f : E::exponentialOut.run(t, 0.f, 1.f);
        case Ease::BackIn: return E::backIn.run(t, 0.f, 1.f);
        case Ease::BackOut: return E::backOut.run(t, 0.f, 1.f);
        case Ease::BackInOut: return E::backInOut.run(t, 0.f, 1.f);
        case Ease::BounceOut: return E::bounceOut.run(t, 0.f, 1.f);
        // Both ends are fixed, so the oscillation starts at exactly 0 and finishes at exactly 1.
        case Ease::ElasticOut: return t <= 0.f ? 0.f : (t >= 1.f ? 1.f : E::elasticOut.run(t, 0.f, 1.f));
    }
    return t;
}

}  // namespace rr
