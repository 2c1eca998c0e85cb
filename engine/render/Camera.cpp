/*
 * Keeps one process-wide list of enabled cameras, picks the main one, and converts points between
 * world, viewport, screen and rays. OnEnable and OnDisable maintain the list, which main()
 * searches when no usable camera was marked. Viewport space is the middle step: the screen
 * versions chain a pixelRect conversion with a viewport one. Matrices are rebuilt from the
 * transform and the public fields at each call, so a changed field takes effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {
// A function-local static is built on first use, so a camera enabled during another file's static
// initialisation still finds a constructed list.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> v;
    return v;
}
Camera* g_main = nullptr;
int g_screenW = 0, g_screenH = 0;
}  // namespace

// Drops both global references, so neither the list nor main() keeps a dangling pointer. Unlist
// does nothing if OnDisable already ran.
Camera::~Camera() {
    Unlist();
    if (g_main == this) g_main = nullptr;
}

void Camera::OnEnable() {
    if (liveIndex_ >= 0) return;
    auto& v = LiveCameras();
    liveIndex_ = static_cast<int>(v.size());
    v.push_back(this);
}

void Camera::OnDisable() { Unlist(); }

// Removes in constant time by moving the last camera into the gap. With [A, B, C], removing B puts
// C in slot 1, sets its index to 1 and leaves [A, C].
void Camera::Unlist() {
    if (liveIndex_ < 0) return;
    auto& v = LiveCameras();
    Camera* last = v.back();
    v[static_cast<size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    v.pop_back();
    // Has to come last: when this camera is itself the last entry, the swap above has just written
    // its old index back.
    liveIndex_ = -1;
}

const std::vector<Camera*>& Camera::allCameras() { return LiveCameras(); }

void Camera::SetAsMain() { g_main = this; }

// A marked camera that is disabled stays marked and is returned again once enabled, even if it
// draws to a texture. In the fallback, equal depths go to whichever comes first in the list.
Camera* Camera::main() {
    if (g_main && g_main->isActiveAndEnabled()) return g_main;
    Camera* best = nullptr;
    for (Camera* c : LiveCameras())
        if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
    return best;
}

void Camera::SetScreenSize(int w, int h) {
    g_screenW = w;
    g_screenH = h;
}
int Camera::screenWidth() { return g_screenW > 0 ? g_screenW : std::max(1, Input::screenWidth()); }
int Camera::screenHeight() { return g_screenH > 0 ? g_screenH : std::max(1, Input::screenHeight()); }

ViewportRect Camera::pixelRect() const {
    float tw = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(screenWidth());
    float th = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(screenHeight());
    // Both edges are clamped, not the width, so a rectangle hanging over the target is cut. With x
    // = -0.25 and width = 0.5, x0 is 0 and x1 is 0.25: 100 pixels of a 400-pixel target.
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {std::round(x0 * tw), std::round(y0 * th), std::round((x1 - x0) * tw), std::round((y1 - y0) * th)};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    if (aspectOverride_ > 0.f) return aspectOverride_;
    ViewportRect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Inverse of the camera's rigid placement (scale ignored), then z mirrored: the camera looks
    // along +z in the world while GL's eye looks down -z.
    const Transform* t = transform();
    Mat4 inv = Mat4::Rotate(Quat::Inverse(t->rotation()).Normalized()) * Mat4::Translate(-t->position());
    for (int c = 0; c < 4; ++c) inv.m[c * 4 + 2] = -inv.m[c * 4 + 2];
    return inv;
}

Mat4 Camera::projectionMatrix() const {
    // Near is held above zero and far beyond near, because the projection divides by their
    // difference.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Mat4::Ortho(-w, w, -h, h, n, f);
    }
    return Mat4::Perspective(std::clamp(fieldOfView, 1e-2f, 179.f), aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    float clip[4];
    viewProjectionMatrix().MultiplyHomogeneous(world, clip);
    const Vec3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
    float w = orthographic ? 1.f : clip[3];
    // A point in the camera's own plane has w near 0; the nudge keeps its sign and avoids dividing
    // by zero. Behind a perspective camera w is negative and x and y come out mirrored, so callers
    // must check z.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return {clip[0] / w * 0.5f + 0.5f, clip[1] / w * 0.5f + 0.5f, -eye.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    ViewportRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    ViewportRect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Unprojects the same x and y at both ends of clip depth, -1 and 1, and joins them. The z of the
// argument is ignored, and the origin lies on the near plane, not at the camera.
Ray Camera::ViewportPointToRay(const Vec3& v) const {
    Mat4 inv = viewProjectionMatrix().Inverse();
    float nx = v.x * 2.f - 1.f, ny = v.y * 2.f - 1.f;
    Vec3 nearP = inv.MultiplyPoint({nx, ny, -1.f});
    Vec3 farP = inv.MultiplyPoint({nx, ny, 1.f});
    return {nearP, (farP - nearP).Normalized()};
}

Ray Camera::ScreenPointToRay(const Vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    // The point at distance z along the camera's forward, on the ray through (x, y).
    Ray r = ViewportPointToRay(v);
    const Vec3 fwd = transform()->forward();
    float along = Vec3::Dot(r.direction, fwd);
    Vec3 eyeOnNear = r.origin;
    float nearDist = Vec3::Dot(eyeOnNear - transform()->position(), fwd);
    if (std::fabs(along) < 1e-7f) return r.origin;
    // Dividing by `along` turns a depth along forward into a length along the slanted ray. For z =
    // 10, nearDist = 0.3 and along = 0.97 the step is 9.7 / 0.97 = 10.
    return r.origin + r.direction * ((v.z - nearDist) / along);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

float Camera::ScreenSize(const Bounds& b) const {
    const Vec3 size = b.size();
    const float side = std::max(size.x, std::max(size.y, size.z));
    float span;
    if (orthographic) {
        span = 2.f * orthographicSize;
    } else {
        const Transform* t = transform();
        // Depth is measured along forward, then held at the near plane or beyond, so a box beside
        // or behind the camera does not give a negative span. At 60 degrees and depth 10 the span
        // is about 11.55, and a box of side 2 gives about 0.17.
        const float depth = Vec3::Dot(b.center - t->position(), t->forward());
        span = 2.f * std::max(depth, nearClipPlane) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    return span > 0.f ? side / span : 0.f;
}

}  // namespace rr
