#pragma once
// The ballistic path of a shot: a throw under the world's gravity from one point to another at a
// fixed horizontal speed, sampled into points, with an extra lift bent into its middle so that
// even a close shot reads as an arc. The ball's shot flight walks the points by time.
//
// Gravity is the current scene's physics world's (the court's project setting when the scene has
// none): the path must fall exactly as the ball will once it is let go.
#include <vector>

#include "engine/math/Vec.h"

namespace rr {

class TrajectoryManager {
public:
    // Points of a sampled path (CalculateGravityTrajectory).
    static constexpr int kPointCount = 30;
    // The lift added at the middle of every shot (court units).
    static constexpr float kLift = 15.f;

    static float Gravity();

    // The horizontal distance (x and z) over `speed`. Zero for a speed of zero.
    static float CalculateTotalTime(const Vec3& start, const Vec3& end, float speed);
    // The launch velocity that lands on `end` after CalculateTotalTime under gravity.
    static Vec3 CalculateVelocity(const Vec3& start, const Vec3& end, float speed);
    // `n` points of the throw from `start` with `velocity`, evenly over `T` (the first at start).
    static void CalculateGravityTrajectoryVelocity(std::vector<Vec3>& points, const Vec3& start,
                                                   const Vec3& velocity, float T, int n);
    static void CalculateGravityTrajectory(std::vector<Vec3>& points, const Vec3& start, const Vec3& end,
                                           float speed);
    // Bends the path by smooth curves through the offsets (x sideways, y up) times `m`, spread
    // evenly from its first point to its last.
    static void ApplyTrajectoryOffsetCurved(std::vector<Vec3>& points, const std::vector<Vec2>& offsets,
                                            float m);
    // The shot's path: the throw with kLift at its middle and no sideways bend.
    static void CalculateTrajectory(std::vector<Vec3>& points, const Vec3& start, const Vec3& end,
                                    float speed);
    // Where the path is `time` into `duration` (the last point from `duration` on).
    static Vec3 CalculateTrajectoryPosition(const std::vector<Vec3>& points, float duration, float time);
};

}  // namespace rr
