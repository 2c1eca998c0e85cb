/*
 * Builds keyframe curves and samples them by cubic interpolation. The search in Evaluate relies on
 * keys_ being sorted by time, so the list constructor sorts and AddKey inserts in place; both then
 * run Smooth to refresh the automatic slopes. Linear and EaseInOut set their own tangents, which
 * Smooth leaves alone.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace rr {

Curve::Curve(std::initializer_list<std::pair<float, float>> keys) {
    for (auto& [t, v] : keys) keys_.push_back({t, v});
    std::sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    Smooth();
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    Curve c;
    // Equal times get a flat slope instead of a division by zero. The keys are stored in the order
    // given, so t0 must not be after t1.
    float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    c.keys_ = {{t0, v0, s, s, false}, {t1, v1, s, s, false}};
    return c;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    Curve c;
    c.keys_ = {{t0, v0, 0, 0, false}, {t1, v1, 0, 0, false}};
    return c;
}

Curve Curve::Constant(float v) {
    Curve c;
    c.keys_ = {{0, v, 0, 0, false}};
    return c;
}

void Curve::AddKey(float time, float value) { AddKey(CurveKey{time, value}); }

void Curve::AddKey(const CurveKey& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const CurveKey& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        keys_.insert(it, key);
    }
    Smooth();
}

void Curve::Smooth() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        CurveKey& k = keys_[i];
        if (!k.autoTangent) continue;
        float slope = 0.f;
        // Keys (0, 0), (1, 2), (4, 8) give the middle one a slope of (8 - 0) / (4 - 0) = 2.
        if (i > 0 && i + 1 < n) {
            float dt = keys_[i + 1].time - keys_[i - 1].time;
            slope = dt > 0.f ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.f;
        }
        k.inTangent = k.outTangent = slope;
    }
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // t is now strictly inside the range, so a first key after it exists and has another before
    // it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    float s = (t - a.time) / dt;
    // Cubic Hermite.
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. With flat
    // tangents, values 0 and 1 and s = 0.25 this gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace rr
