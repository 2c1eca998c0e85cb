/*
 * Carries positions, directions and colours as small value types. Operators return new values,
 * while the compound assignments and Normalize change the object in place. Components are not
 * range-checked, so a colour can go past 1 after adding or scaling. Simple arithmetic is inline
 * and mostly constexpr; functions that clamp a factor or need trigonometry are defined in Vec.cpp.
 */
#pragma once
// Vectors and colours as the game uses them: plain floats, y up, world units.
#include <cmath>

namespace rr {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: s = 0 gives infinities or NaN, so callers test the length first or use
    // Normalized.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component with no tolerance, so values that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Shorter than 1e-5 normalises to zero, never to NaN.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};
// Lets the scalar stand on the left as well, with the same result.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // An index other than 0 or 1 gives z, with no range check, so callers must stay within 0 to 2.
    // CapsuleSize relies on this x, y, z order when it picks a scale by axis number.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Shorter than 1e-5 normalises to zero, never to NaN.
    Vec3 Normalized() const {
        // The quaternion code tests the result with SqrMagnitude() == 0.f, so a short vector must
        // give an exact zero and not merely a small one. (3, 0, 4) has m = 5 and gives (0.6, 0,
        // 0.8).
        float m = Magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    void Normalize() { *this = Normalized(); }

    // For unit vectors this is the cosine of the angle between them: 1 when they agree, 0 when
    // perpendicular, -1 when opposite.
    static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b flips the sign. Up x Forward gives Right, which is how
    // LookRotation finds its right axis; right x up gives forward.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies axis by axis, as for applying an object's scale to a box size: (2, 1, 1) by (1,
    // 3, 1) gives (2, 3, 1).
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Magnitude(); }
    // Factor clamped to [0, 1].
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
    // A factor outside [0, 1] carries on past the ends: t = 1.5 lands half the distance beyond b.
    static Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
    // Unsigned angle in degrees.
    static float Angle(const Vec3& from, const Vec3& to);
    // Signed angle in degrees around an axis.
    static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
    // The normal needn't be unit length; one close to zero gives a zero projection, and
    // ProjectOnPlane then returns v unchanged.
    static Vec3 Project(const Vec3& v, const Vec3& onNormal);
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
    static Vec3 ClampMagnitude(const Vec3& v, float maxLength);
    static Vec3 Min(const Vec3& a, const Vec3& b);
    static Vec3 Max(const Vec3& a, const Vec3& b);

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    // Forward is +z and right is +x. Euler and LookRotation build on these axes, so changing one
    // changes what every angle means.
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

// Channels are floats where 1 is full strength; a default colour is opaque white.
struct Color4 {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4() = default;
    constexpr Color4(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0-255 channels, as the tables write colours.
    static constexpr Color4 FromBytes(int r, int g, int b, int a = 255) {
        // Dividing by 255.f keeps the fraction that integer division would drop: 128 becomes about
        // 0.502. Values outside 0 to 255 are not clamped.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // From 0xRRGGBB.
    static constexpr Color4 Hex(unsigned rgb, float a = 1) {
        // Each shift brings one byte to the bottom and the mask drops the rest, so bits above the
        // low 24 are ignored. 0xFF8000 gives r = 1, g = 0.502 and b = 0.
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
    // Alpha is scaled too; follow with WithAlpha to dim a colour but keep its opacity.
    constexpr Color4 operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color4 operator*(const Color4& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color4 operator+(const Color4& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color4&) const = default;
    constexpr Color4 WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color4 Lerp(const Color4& a, const Color4& b, float t);
    static constexpr Color4 White() { return {1, 1, 1, 1}; }
    static constexpr Color4 Black() { return {0, 0, 0, 1}; }
    static constexpr Color4 Clear() { return {0, 0, 0, 0}; }
};

}  // namespace rr
