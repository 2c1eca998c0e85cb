#pragma once
// Render switches of the device's quality level, set once by the game. They sit apart from the
// world's light (RenderSettings), which each court replaces wholesale when it is shown: a court
// switch must not turn shadows back on for a device that cannot afford them.
namespace rr {

struct QualitySettings {
    // Projected (real-time) shadows are drawn for casters whose centre lies at most this far in
    // front of the camera; 0 draws none. Blob shadows are not affected.
    static constexpr float kUnlimited = 1e30f;
    static inline float shadowDistance = kUnlimited;
};

}  // namespace rr
