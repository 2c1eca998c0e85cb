/*
 * Holds the vector and colour functions that clamp, compare lengths or need trigonometry. Tiny
 * lengths are caught before a division, and angles come out in degrees.
 */
#include "engine/math/Vec.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace rr {

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vec3 Vec3::Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vec3 Vec3::MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    // Landing on target prevents overshoot, and the tiny-distance test prevents dividing by zero.
    // From 10 units away with maxDelta 3, the result moves 3 units.
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

float Vec3::Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // The sign alone matters: forward to right about up gives +90, and the reverse -90.
    float s = Dot(axis, Cross(from, to));
    return s < 0 ? -a : a;
}

Vec3 Vec3::Project(const Vec3& v, const Vec3& n) {
    float sq = n.SqrMagnitude();
    if (sq < 1e-15f) return {};
    // Dividing by the squared length lets n have any length above the cutoff.
    return n * (Dot(v, n) / sq);
}

Vec3 Vec3::ProjectOnPlane(const Vec3& v, const Vec3& n) { return v - Project(v, n); }

Vec3 Vec3::ClampMagnitude(const Vec3& v, float maxLength) {
    float sq = v.SqrMagnitude();
    // Comparing squares saves a square root for vectors already short enough.
    if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vec3 Vec3::Min(const Vec3& a, const Vec3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Vec3::Max(const Vec3& a, const Vec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Color4 Color4::Lerp(const Color4& a, const Color4& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace rr
