#pragma once
// Rotations. Euler angles are in degrees, applied z, then x, then y (yaw last), the order
// the game's authored angles were made in.
#include <cmath>

#include "engine/math/Vec.h"

namespace rr {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    static Quat AngleAxis(float degrees, const Vec3& axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
    // A zero forward gives the identity rotation rather than NaNs.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    // Normalised linear interpolation; factor clamped to [0, 1].
    static Quat Lerp(const Quat& a, const Quat& b, float t);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
    // A slerp from `a` to `b` worked out but for its factor, for two keys sampled again and again
    // (an animation's): the angle and its sine are found once. With the same `a`,
    // Slerp(a, PrepareSlerp(a, b), t) has the very bits of Slerp(a, b, t).
    struct SlerpSpan;
    static SlerpSpan PrepareSlerp(const Quat& a, const Quat& b);
    static Quat SlerpUnclamped(const Quat& a, const SlerpSpan& span, float t);
    static Quat Slerp(const Quat& a, const SlerpSpan& span, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);
    static Quat Inverse(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Inline: every transform's world rotation and every bone written by an animator goes
    // through it (a tenth of a match frame's calls). The same operations as ever: the same bits.
    Quat Normalized() const {
        const float m = std::sqrt(x * x + y * y + z * z + w * w);
        if (m < 1e-12f) return Identity();
        return {x / m, y / m, z / m, w / m};
    }
    Vec3 EulerAngles() const;  // degrees in [0, 360)

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(const Vec3& v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.f;
        return v + t * w + Vec3::Cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

struct Quat::SlerpSpan {
    Quat b;             // the far end, on a's side of the sphere
    float theta = 0.f;  // the angle between them
    float sinTheta = 0.f;
    bool linear = true;  // so close that it is a normalised lerp
};

}  // namespace rr
