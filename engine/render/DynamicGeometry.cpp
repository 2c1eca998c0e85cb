/*
 * Turns particles, trails and blob shadows into world-space quads appended to a caller's vertex
 * list. Particles and trails take their facing from the camera basis, while blobs and horizontal
 * particles lie flat in the world's XZ plane. Every quad is four vertices in the order
 * bottom-left, bottom-right, top-right, top-left of the picture, which the shared index pattern
 * depends on. Nothing here clears the list, so several sources can share one.
 */
#include "engine/render/DynamicGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {

// Adding 0.5 before the cast rounds instead of truncating: 0.5 becomes 128. Without the clamp,
// values above 1 would not fit a byte.
uint8_t B(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void Push(std::vector<DynVertex>& out, const Vec3& p, float u, float v, const Color4& c) {
    out.push_back({{p.x, p.y, p.z}, {u, v}, {B(c.r), B(c.g), B(c.b), B(c.a)}});
}

// Corners a, b, c, d counter-clockwise from the bottom-left of the picture.
void Quad(std::vector<DynVertex>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color4& col) {
    Push(out, a, 0, 0, col);
    Push(out, b, 1, 0, col);
    Push(out, c, 1, 1, col);
    Push(out, d, 0, 1, col);
}

}  // namespace

int AppendParticleQuads(const ParticleSystem& ps, const CameraBasis& cam, std::vector<DynVertex>& out) {
    const int n = ps.particleCount();
    if (n == 0) return 0;
    const bool local = ps.simulationSpace == ParticleSpace::Local;
    const Mat4& toWorld = ps.transform()->localToWorldMatrix();
    const ParticleSystem::Particle* parts = ps.particles();
    for (int i = 0; i < n; ++i) {
        const auto& p = parts[i];
        // Fraction of life spent, which drives both the size and the colour curve.
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const float size = p.size * (ps.sizeOverLifetime.Empty() ? 1.f : ps.sizeOverLifetime.Evaluate(t));
        const Color4 col = p.color * ps.colorOverLifetime.Evaluate(t);
        // Local particles are stored relative to the system and follow its transform. Only the
        // position is transformed; the size is not scaled by it.
        const Vec3 pos = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const float h = size * 0.5f;
        Vec3 ax, ay;  // half extents along the quad's two sides
        switch (ps.renderMode) {
            case ParticleRenderMode::Billboard: {
                float r = p.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
                // Rotates the two axes together in the camera's plane, so they stay perpendicular.
                // At 90 degrees ax points along up and ay along minus right.
                ax = (cam.right * c + cam.up * s) * h;
                ay = (cam.up * c - cam.right * s) * h;
                break;
            }
            case ParticleRenderMode::Horizontal: {
                float r = p.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
                ax = Vec3{c, 0, s} * h;
                ay = Vec3{-s, 0, c} * h;
                break;
            }
            case ParticleRenderMode::Stretched: {
                Vec3 v = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
                Vec3 dir = v.Normalized();
                if (dir.SqrMagnitude() == 0) dir = cam.up;
                // Perpendicular to both the motion and the line of sight, so the streak shows its
                // full width. The cross product vanishes when the particle flies straight along
                // the line of sight, hence the fallback to the camera's right.
                Vec3 side = Vec3::Cross(dir, (pos - cam.position).Normalized()).Normalized();
                if (side.SqrMagnitude() == 0) side = cam.right;
                // Size 0.2 with lengthScale 2 gives 0.4, and speed 5 with velocityScale 0.1 adds
                // 0.5, for a streak 0.9 long.
                float len = size * ps.lengthScale + v.Magnitude() * ps.velocityScale;
                ax = side * h;
                ay = dir * (len * 0.5f);
                break;
            }
        }
        Quad(out, pos - ax - ay, pos + ax - ay, pos + ax + ay, pos - ax + ay, col);
    }
    return n;
}

// Walks from the oldest point to the live head, giving each a left and right edge and joining it
// to the one before. Three stored points plus the head make three quads.
int AppendTrailQuads(const TrailRenderer& trail, const CameraBasis& cam, double now, std::vector<DynVertex>& out) {
    const int stored = trail.positionCount() - 1;  // without the live head
    if (stored < 1) return 0;
    const Vec3 head = trail.headPosition();
    auto pointAt = [&](int i) { return i < stored ? trail.GetPoint(i).position : head; };
    // Age 0 at the head, 1 at a point about to expire.
    auto ageAt = [&](int i) {
        if (i >= stored) return 0.f;
        // The subtraction is done in double and only the ratio is narrowed, so a large clock value
        // does not cost precision. A trail time of zero or less makes every stored point fully
        // aged.
        return trail.time > 0 ? std::clamp(static_cast<float>((now - trail.GetPoint(i).time) / trail.time), 0.f, 1.f)
                              : 1.f;
    };
    int quads = 0;
    Vec3 prevL{}, prevR{};
    Color4 prevC{};
    for (int i = 0; i <= stored; ++i) {
        Vec3 p = pointAt(i);
        // Each point looks ahead to the next; the head has none, so it uses the segment behind it.
        // Coinciding points have no direction and take the camera's up.
        Vec3 tangent = (i < stored ? pointAt(i + 1) - p : p - pointAt(i - 1)).Normalized();
        if (tangent.SqrMagnitude() == 0) tangent = cam.up;
        Vec3 side = Vec3::Cross(tangent, (p - cam.position).Normalized()).Normalized();
        if (side.SqrMagnitude() == 0) side = cam.right;
        float age = ageAt(i);
        // Linear in age: from 0.4 at the head to 0 at the tail, a point of age 0.25 is 0.3 wide.
        float w = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        Color4 c = trail.colorGradient.Evaluate(age);
        Vec3 l = p - side * (w * 0.5f), r = p + side * (w * 0.5f);
        if (i > 0) {
            // Segment from the older point (v = 0) to the newer one (v = 1).
            Push(out, prevL, 0, 0, prevC);
            Push(out, prevR, 1, 0, prevC);
            Push(out, r, 1, 1, c);
            Push(out, l, 0, 1, c);
            ++quads;
        }
        // The next quad starts from exactly these edges and this colour, so neighbouring segments
        // meet without a gap.
        prevL = l, prevR = r, prevC = c;
    }
    return quads;
}

// The centre, side length and alpha are read only when Placement returns true; otherwise nothing
// is appended.
int AppendBlobQuad(const BlobShadow& blob, std::vector<DynVertex>& out) {
    Vec3 c;
    float d, a;
    if (!blob.Placement(&c, &d, &a)) return 0;
    const float h = d * 0.5f;
    Color4 col = blob.color.WithAlpha(a);
    Quad(out, c + Vec3{-h, 0, -h}, c + Vec3{h, 0, -h}, c + Vec3{h, 0, h}, c + Vec3{-h, 0, h}, col);
    return 1;
}

}  // namespace rr
