/*
 * Builds, blends and takes apart rotations held as quaternions. A spherical blend has two stages:
 * PrepareSlerp finds the angle between two keys, then SlerpUnclamped weights the keys by it for a
 * given factor. Slerp clamps that factor first, and RotateTowards turns a step in degrees into
 * one. The blends treat q and -q as the same rotation and take the shorter way round. Directions
 * too short to normalise give the identity. EulerAngles undoes Euler, so both must keep the same
 * axis order.
 */
#include "engine/math/Quat.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace rr {

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.f) return Identity();
    // A quaternion stores half the angle: 90 degrees about up gives h = 45 degrees and (0, 0.707,
    // 0, 0.707).
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // This also catches a zero up. The 0.9 test picks a helper axis well away from f, so the cross
    // product can't vanish: f = (0, 1, 0) is crossed with world right and gives r = (0, 0, 1).
    if (r.SqrMagnitude() == 0.f) {
        // Forward parallel to up: pick any right axis perpendicular to forward.
        r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Forward(), f).Normalized();
        r = Vec3::Cross(r, f).Normalized();
        r = Vec3::Cross(f, r).Normalized();
    }
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal entry picks the largest of x, y and z as divisor. Facing (0, 0, -1)
    // gives trace -1, s = 4 and q = (0, 1, 0, 0).
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.f || b.SqrMagnitude() == 0.f) return Identity();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions leave both the cross product and 1 + d near zero, so any axis
    // perpendicular to a serves; world right fails when a lies along it, hence the second try with
    // up.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which normalises to the half angle: x to
    // y gives (0, 0, 1, 1), a 90 degree turn about z.
    return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.f ? -1.f : 1.f;
    Quat r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
           a.w + (b.w * sign - a.w) * t};
    return r.Normalized();
}

Quat::SlerpSpan Quat::PrepareSlerp(const Quat& a, const Quat& bIn) {
    SlerpSpan span;
    span.b = bIn;
    float c = Dot(a, span.b);
    if (c < 0.f) {
        c = -c;
        span.b = {-span.b.x, -span.b.y, -span.b.z, -span.b.w};
    }
    // Near c = 1 the sine that SlerpUnclamped divides by goes to zero. This branch also keeps a c
    // rounded above 1 away from acos.
    span.linear = c > 0.9995f;
    if (!span.linear) {
        span.theta = std::acos(c);
        span.sinTheta = std::sin(span.theta);
    }
    return span;
}

// The span holds b but not a, so a must be the one given to PrepareSlerp.
Quat Quat::SlerpUnclamped(const Quat& a, const SlerpSpan& span, float t) {
    const Quat& b = span.b;
    if (span.linear) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    const float theta = span.theta, s = span.sinTheta;
    float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    return SlerpUnclamped(a, PrepareSlerp(a, b), t);
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
Quat Quat::Slerp(const Quat& a, const SlerpSpan& span, float t) {
    return SlerpUnclamped(a, span, Mathf::Clamp01(t));
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle, hence the factor 2 below; fabs makes q and
    // -q count as equal.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    if (d > 1.f) d = 1.f;
    return 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Guards the division below. With 90 degrees to go and a step of 30, the factor is 1/3.
    if (angle <= 1e-4f) return to;
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    Quat q = Normalized();
    float sinx = 2.f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // With pitch at about 90 degrees up or down, yaw and roll turn about the same axis and can't
    // be told apart, so roll is set to 0 and yaw takes the whole turn.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.f, sinx);
        ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0.f;
    } else {
        ex = std::asin(sinx) * Mathf::Rad2Deg;
        ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
        a = std::fmod(a, 360.f);
        return a < 0.f ? a + 360.f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace rr
