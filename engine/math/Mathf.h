/*
 * Small stateless functions for clamping, blending, stepping, wrapping and rounding numbers. The
 * angle functions work in degrees and go the short way round by way of DeltaAngle, while Repeat
 * does the wrapping for PingPong.
 */
#pragma once
// Scalar helpers with the game's rules: Lerp clamps its factor, casts truncate toward zero.
#include <algorithm>
#include <cmath>

namespace rr::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1e-6f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works downwards: a = 10, b = 0, v = 4 gives 0.6.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle difference to (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign and stays within 360 either way, so one correction is enough: 350 to 10
    // gives -340, then 20.
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: 358 towards 10 by 5 gives 363.
    return MoveTowards(current, current + d, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.f - 2.f * t);
    return from + (to - from) * t;
}
inline bool Approximately(float a, float b) {
    // The tolerance is 8e-6 up to a magnitude of 8 and grows in proportion beyond it.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// floor makes negative input wrap upwards: t = -1 with length 3 gives 2. The clamp catches
// rounding at the edges; length must not be zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // With length 3, t = 4 gives 3 - 1 = 2, on the way back down.
    return length - std::fabs(t - length);
}
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
// Truncates toward zero, like the cast the game's arithmetic expects.
constexpr int TruncToInt(float v) { return static_cast<int>(v); }
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace rr::Mathf
