// The shot's path: a throw under the scene's own gravity from the hand to the aim point, lifted
// in the middle and never bent sideways.
#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/gameplay/TrajectoryManager.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

using test::SceneTest;

TEST_F(SceneTest, AShotsPathRunsFromTheHandToTheAimUnderTheScenesGravityWithALiftInTheMiddle) {
    PhysicsWorld* world = scene->Own<PhysicsWorld>();
    for (float g : {-98.1f, -40.f}) {
        world->SetGravity({0, g, 0});
        const Vec3 start{30, 20, 200}, end{0, 48, 479};
        std::vector<Vec3> ballistic, path;
        TrajectoryManager::CalculateGravityTrajectory(ballistic, start, end, 170.f);
        TrajectoryManager::CalculateTrajectory(path, start, end, 170.f);
        ASSERT_EQ(path.size(), static_cast<size_t>(TrajectoryManager::kPointCount));
        ASSERT_EQ(ballistic.size(), path.size());
        EXPECT_NEAR((path.front() - start).Magnitude(), 0.f, 1e-4f);
        EXPECT_NEAR((path.back() - end).Magnitude(), 0.f, 1e-3f);
        // The throw itself falls as the ball will: the velocity's rise minus half g t squared.
        const float T = TrajectoryManager::CalculateTotalTime(start, end, 170.f);
        EXPECT_NEAR(T, std::hypot(30.f, 279.f) / 170.f, 1e-5f);
        const Vec3 v = TrajectoryManager::CalculateVelocity(start, end, 170.f);
        const float tMid = T * 14 / 29;
        EXPECT_NEAR(ballistic[14].y, start.y + v.y * tMid + 0.5f * g * tMid * tMid, 1e-3f);
        float lift = 0;
        for (size_t j = 0; j < path.size(); ++j) {
            EXPECT_FLOAT_EQ(path[j].x, ballistic[j].x) << j;
            EXPECT_FLOAT_EQ(path[j].z, ballistic[j].z) << j;
            EXPECT_GE(path[j].y - ballistic[j].y, -1e-4f) << j;
            lift = std::max(lift, path[j].y - ballistic[j].y);
        }
        EXPECT_NEAR(lift, TrajectoryManager::kLift, 0.1f) << "the extra lift peaks at its middle";
        // Walking it by time: the start, between two points, and the end from the duration on.
        EXPECT_EQ(TrajectoryManager::CalculateTrajectoryPosition(path, T, 0.f), path.front());
        const Vec3 half = TrajectoryManager::CalculateTrajectoryPosition(path, T, T * 2.5f / 29);
        EXPECT_NEAR((half - (path[2] + path[3]) * 0.5f).Magnitude(), 0.f, 1e-3f);
        EXPECT_EQ(TrajectoryManager::CalculateTrajectoryPosition(path, T, T + 1.f), path.back());
    }
}

}  // namespace
}  // namespace rr
