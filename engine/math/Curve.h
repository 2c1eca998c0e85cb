#pragma once
// Keyframe curves. Tangents are smoothed automatically (each key's slope is that of the chord
// through its neighbours, flat at the ends) unless set; outside the keys the curve holds its
// first and last values.
#include <vector>

namespace rr {

struct CurveKey {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;
    bool autoTangent = true;
};

class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<float, float>> keys);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float v);

    void AddKey(float time, float value);
    void AddKey(const CurveKey& key);
    // No keys; the room for them is kept (a curve built again and again allocates once).
    void Clear() { keys_.clear(); }
    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    void Smooth();
    std::vector<CurveKey> keys_;
};

}  // namespace rr
