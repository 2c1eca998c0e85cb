#pragma once
// Cameras: field of view, clip planes, culling mask by layer, clear colour and flags, viewport
// rectangle, an optional render target and a depth that orders them. The camera looks along its
// transform's forward (+z) with its up (+y); the maths (projection, WorldToViewportPoint, rays)
// needs no GPU, so headless runs and tests place things on screen exactly as drawn.
//
// Viewport coordinates run 0..1 across the camera's own rectangle from its bottom-left corner;
// screen coordinates are pixels from the bottom-left of the screen (as touches arrive). The z
// of a projected point is its distance in front of the camera in world units (negative behind).
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace rr {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view's height in world units
    unsigned cullingMask = ~0u;    // bit n: draws objects on layer n
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color4 backgroundColor = Color4::Hex(0x1B2A4A);
    ViewportRect rect;             // normalised, of the target
    RenderTexturePtr targetTexture;  // null: the screen
    float depth = 0.f;             // lower draws first

    // The camera the game means by "the main camera": the one marked with SetAsMain, else the
    // live on-screen camera with the lowest depth. Null when there is none.
    static Camera* main();
    void SetAsMain();
    // Live cameras (enabled, on active objects), in no particular order.
    static const std::vector<Camera*>& allCameras();

    // Size of the screen cameras draw to; follows the input's screen size (the window's drawable
    // size, or the headless 720 x 1280) unless set.
    static void SetScreenSize(int w, int h);
    static int screenWidth();
    static int screenHeight();

    // Pixel rectangle within the target (the screen or the render texture).
    ViewportRect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    void SetAspect(float a) { aspectOverride_ = a; }  // <= 0: from the pixel rectangle
    void ResetAspect() { aspectOverride_ = 0.f; }

    Mat4 worldToCameraMatrix() const;  // the GL view matrix (eye looks down -z)
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const { return Frustum::FromMatrix(viewProjectionMatrix()); }

    // How big `b` looks: the largest side of the box over the height the view spans at the
    // box's centre (1: as tall as the view). What the renderers choose their level of detail by.
    float ScreenSize(const Bounds& b) const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;  // z: distance in front
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    float aspectOverride_ = 0.f;
    int liveIndex_ = -1;
};

}  // namespace rr
