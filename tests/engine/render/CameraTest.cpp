// Camera maths without a GPU: projection of points, rays back through the screen, viewport
// rectangles and render-target sizes, how big a box looks, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

class CameraTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Input::SetScreenSize(720, 1280);
        GameObject* go = GameObject::Create("cam");
        go->transform()->SetPosition({0, 100, -200});
        go->transform()->LookAt({0, 0, 100});
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 50.f;
        cam->nearClipPlane = 5.f;
        cam->farClipPlane = 3000.f;
    }
    Camera* cam = nullptr;
};

TEST_F(CameraTest, PointsProjectWhereTheViewProjectionPutsThem) {
    // The point the camera looks at lands in the middle; others agree with the matrix maths.
    Vec3 centre = cam->WorldToViewportPoint({0, 0, 100});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, Vec3::Distance({0, 100, -200}, {0, 0, 100}), 1e-2f);
    const Mat4 vp = cam->viewProjectionMatrix();
    for (Vec3 p : {Vec3{50, 0, 80}, Vec3{-120, 30, 300}, Vec3{10, 60, -100}, Vec3{0, 0, 2500}}) {
        float clip[4];
        vp.MultiplyHomogeneous(p, clip);
        Vec3 v = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(v.x, clip[0] / clip[3] * 0.5f + 0.5f, 1e-4f);
        EXPECT_NEAR(v.y, clip[1] / clip[3] * 0.5f + 0.5f, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenSizeIsTheBoundsLargestSideOverTheViewsHeightThere) {
    // A box 30 tall straight ahead at distance d fills 30 / (2 d tan(fov / 2)) of the view: half
    // as much twice as far; an orthographic camera sees it the same size anywhere.
    const Vec3 eye{0, 100, -200}, ahead = (Vec3{0, 0, 100} - eye).Normalized();
    const Bounds near{eye + ahead * 150.f, {5, 15, 5}}, far{eye + ahead * 300.f, {5, 15, 5}};
    const float expected = 30.f / (2.f * 150.f * std::tan(25.f * Mathf::Deg2Rad));
    EXPECT_NEAR(cam->ScreenSize(near), expected, 1e-4f);
    EXPECT_NEAR(cam->ScreenSize(far), expected * 0.5f, 1e-4f);
    cam->orthographic = true;
    cam->orthographicSize = 60.f;
    EXPECT_NEAR(cam->ScreenSize(near), 0.25f, 1e-5f);
    EXPECT_NEAR(cam->ScreenSize(far), 0.25f, 1e-5f);
}

TEST_F(CameraTest, RightIsRightAndUpIsUpOnScreen) {
    // The game's world looks along +z with +x to the right (the mirror of GL's convention).
    const Vec3 c = cam->WorldToViewportPoint({0, 0, 100});
    EXPECT_GT(cam->WorldToViewportPoint({40, 0, 100}).x, c.x);
    EXPECT_LT(cam->WorldToViewportPoint({-40, 0, 100}).x, c.x);
    EXPECT_GT(cam->WorldToViewportPoint({0, 40, 100}).y, c.y);
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -300}).z, 0.f);  // behind the camera
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughRays) {
    for (Vec3 p : {Vec3{30, 0, 50}, Vec3{-80, 20, 250}, Vec3{100, 48, 485}}) {
        Vec3 s = cam->WorldToScreenPoint(p);
        Ray r = cam->ScreenPointToRay(s);
        // The ray passes through the point.
        Vec3 toP = p - r.origin;
        Vec3 off = toP - r.direction * Vec3::Dot(toP, r.direction);
        EXPECT_LT(off.Magnitude(), 1e-2f * toP.Magnitude()) << p.x << "," << p.y << "," << p.z;
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_LT(Vec3::Distance(back, p), 0.05f);
    }
}

TEST_F(CameraTest, ViewportRectangleAndTargetSetThePixels) {
    cam->rect = {0.5f, 0.f, 0.5f, 0.5f};
    ViewportRect r = cam->pixelRect();
    EXPECT_EQ(r.x, 360);
    EXPECT_EQ(r.width, 360);
    EXPECT_EQ(r.height, 640);
    // The point it looks at is in the middle of its own rectangle.
    Vec3 s = cam->WorldToScreenPoint({0, 0, 100});
    EXPECT_NEAR(s.x, 540.f, 0.01f);
    EXPECT_NEAR(s.y, 320.f, 0.01f);
    cam->targetTexture = std::make_shared<RenderTexture>("stage", 512, 512);
    cam->rect = {};
    EXPECT_EQ(cam->pixelWidth(), 512);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
}

TEST_F(CameraTest, MainIsTheMarkedOneElseTheLowestOnScreen) {
    Camera* stage = GameObject::Create("stage")->AddComponent<Camera>();
    stage->targetTexture = std::make_shared<RenderTexture>("rt", 64, 64);
    stage->depth = -10;
    Camera* ui = GameObject::Create("ui")->AddComponent<Camera>();
    ui->depth = 5;
    EXPECT_EQ(Camera::main(), cam);  // the render-target camera never counts
    ui->SetAsMain();
    EXPECT_EQ(Camera::main(), ui);
    ui->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace rr
