/*
 * Builds a shot's path as sampled points and reads a position back from them by time. Horizontal
 * distance at a fixed speed gives the flight time, that time gives the launch velocity, and the
 * velocity is sampled into points that offset curves then bend. The path lives in the caller's
 * vector, which each build clears and refills. It stores no duration, so the caller must pass one
 * when asking for a position.
 */
#include "game/gameplay/TrajectoryManager.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Curve.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace rr {

// Signed: the formulas below add half of it times t squared, so a downward pull must be negative.
float TrajectoryManager::Gravity() {
    if (PhysicsWorld* w = PhysicsWorld::Of(Scene::Current())) return w->gravity().y;
    return PhysicsSettings::Project().gravity.y;
}

float TrajectoryManager::CalculateTotalTime(const Vec3& start, const Vec3& end, float speed) {
    if (speed <= 0.f) return 0.f;
    const float dx = end.x - start.x, dz = end.z - start.z;
    return std::sqrt(dx * dx + dz * dz) / speed;
}

Vec3 TrajectoryManager::CalculateVelocity(const Vec3& start, const Vec3& end, float speed) {
    const float T = CalculateTotalTime(start, end, speed);
    // A throw straight up or down has no time to fly: the caller gets the end point at once.
    if (T <= 0.f) return {};
    const float g = Gravity();
    // Solves end.y = start.y + v * T + g * T * T / 2 for v. With a rise of 10, g = -10 and T = 2,
    // v is (10 + 20) / 2 = 15, and 15 * 2 - 20 gives the 10 back.
    return {(end.x - start.x) / T, (end.y - start.y - 0.5f * g * T * T) / T, (end.z - start.z) / T};
}

void TrajectoryManager::CalculateGravityTrajectoryVelocity(std::vector<Vec3>& points, const Vec3& start,
                                                           const Vec3& velocity, float T, int n) {
    points.clear();
    const float g = Gravity();
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point at T itself; a single point would divide by zero,
        // so it stays at the start.
        const float t = n > 1 ? static_cast<float>(i) * T / static_cast<float>(n - 1) : 0.f;
        points.push_back(start + velocity * t + Vec3{0, 0.5f * g * t * t, 0});
    }
}

void TrajectoryManager::CalculateGravityTrajectory(std::vector<Vec3>& points, const Vec3& start,
                                                   const Vec3& end, float speed) {
    const float T = CalculateTotalTime(start, end, speed);
    if (T <= 0.f) {
        // No horizontal way to go: a straight line, so the path still ends where it was asked to.
        points.clear();
        for (int i = 0; i < kPointCount; ++i)
            points.push_back(Vec3::LerpUnclamped(start, end, static_cast<float>(i) / (kPointCount - 1)));
        return;
    }
    CalculateGravityTrajectoryVelocity(points, start, CalculateVelocity(start, end, speed), T, kPointCount);
}

// Offsets become curve keys at i / (k - 1), so three of them sit at 0, 0.5 and 1. Fewer than two
// points or offsets leave the path as it is, since both divisors would fail.
void TrajectoryManager::ApplyTrajectoryOffsetCurved(std::vector<Vec3>& points,
                                                    const std::vector<Vec2>& offsets, float m) {
    const size_t N = points.size(), k = offsets.size();
    if (N < 2 || k < 2) return;
    Vec3 h = points.back() - points.front();
    // Height is dropped so that the sideways axis depends only on the run across the court.
    h.y = 0;
    h = h.Normalized();
    const Vec3 side = Vec3::Cross(h, Vec3::Up()).Normalized();
    // Built again for every flight, in open play: kept between calls so that their keys' room is
    // reused. Nothing here calls back into this function, so one pair per thread is enough.
    static thread_local Curve sideways, vertical;
    sideways.Clear();
    vertical.Clear();
    for (size_t i = 0; i < k; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(k - 1);
        sideways.AddKey(t, offsets[i].x * m);
        vertical.AddKey(t, offsets[i].y * m);
    }
    for (size_t j = 0; j < N; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(N - 1);
        points[j] = points[j] + side * sideways.Evaluate(u) + Vec3::Up() * vertical.Evaluate(u);
    }
}

// The first and last offsets are zero, so the lift leaves both ends in place. With 30 points the
// middle key falls between points 14 and 15.
void TrajectoryManager::CalculateTrajectory(std::vector<Vec3>& points, const Vec3& start, const Vec3& end,
                                            float speed) {
    static const std::vector<Vec2> kOffsets = {{0, 0}, {0, 1}, {0, 0}};
    CalculateGravityTrajectory(points, start, end, speed);
    ApplyTrajectoryOffsetCurved(points, kOffsets, kLift);
}

Vec3 TrajectoryManager::CalculateTrajectoryPosition(const std::vector<Vec3>& points, float duration,
                                                    float time) {
    if (points.empty()) return {};
    // Must come before the division: it catches a zero duration and keeps i + 1 inside the list.
    if (time >= duration || points.size() < 2) return points.back();
    // With 30 points, a time of 0.5 in a duration of 2 gives 7.25: a quarter of the way from point
    // 7 to point 8. A negative time counts as the start.
    const float u = std::max(0.f, time / duration) * static_cast<float>(points.size() - 1);
    const size_t i = static_cast<size_t>(std::floor(u));
    return Vec3::LerpUnclamped(points[i], points[i + 1], u - static_cast<float>(i));
}

}  // namespace rr
