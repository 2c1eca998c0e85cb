#pragma once
// The main scene headless with its camera rig, after a match has started (the camera behind the
// user's player): helpers to read the rig's markers and the camera's pose.
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/GameCamera.h"
#include "game/gameplay/DirectionController.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr::test {

class CameraTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        cb = main.cameraBehaviour;
        gc = main.gameCamera;
        ASSERT_TRUE(cb && gc);
        StartMatch();
        // The computer players stand still: these tests move the user's player alone. (Switching
        // their steering off leaves them running where they last steered: stop them too.)
        for (Actor* a : gm->actorList)
            if (!a->isMyPlayer() && a->directionController) {
                a->directionController->SetEnabled(false);
                a->ResetSpeed();
            }
    }
    // A marker's world position: "3RDCamera/3RDPos".
    Vec3 Marker(const char* path) const {
        Transform* t = cb->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->position() : Vec3{};
    }
    Transform* Cam() const { return gc->CameraTransform; }
    // The camera stands at `pos` and looks toward `look`.
    static void ExpectPose(const Transform* t, const Vec3& pos, const Vec3& look, float tol = 1e-3f) {
        ASSERT_NE(t, nullptr);
        EXPECT_LT(Vec3::Distance(t->position(), pos), tol)
            << "at " << Str(t->position()) << ", wanted " << Str(pos);
        const Vec3 want = (look - pos).Normalized();
        EXPECT_GT(Vec3::Dot(t->forward(), want), 1.f - tol)
            << "looks along " << Str(t->forward()) << ", wanted " << Str(want);
    }
    static std::string Str(const Vec3& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    }

    CameraBehaviour* cb = nullptr;
    GameCamera* gc = nullptr;
};

}  // namespace rr::test
