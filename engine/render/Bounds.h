#pragma once
// Axis-aligned boxes: mesh bounds, world bounds of renderers, frustum tests.
#include <algorithm>
#include <cmath>

#include "engine/math/Mat4.h"

namespace rr {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half size

    static Bounds FromMinMax(const Vec3& mn, const Vec3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    void Encapsulate(const Vec3& p) {
        Vec3 mn = Vec3::Min(min(), p), mx = Vec3::Max(max(), p);
        *this = FromMinMax(mn, mx);
    }
    void Encapsulate(const Bounds& b) {
        Vec3 mn = Vec3::Min(min(), b.min()), mx = Vec3::Max(max(), b.max());
        *this = FromMinMax(mn, mx);
    }
    void Expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }
    bool Contains(const Vec3& p) const {
        Vec3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
    }
    // The box around this one after an affine transform (exact for the eight corners' hull).
    Bounds Transformed(const Mat4& m) const {
        Vec3 c = m.MultiplyPoint3x4(center);
        Vec3 e;
        for (int r = 0; r < 3; ++r)
            e[r] = std::fabs(m.At(r, 0)) * extents.x + std::fabs(m.At(r, 1)) * extents.y +
                   std::fabs(m.At(r, 2)) * extents.z;
        return {c, e};
    }
};

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // normalised
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Six planes (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside, from a view-projection matrix.
struct Frustum {
    float planes[6][4]{};

    static Frustum FromMatrix(const Mat4& vp) {
        Frustum f;
        auto row = [&](int r, int i) { return vp.At(r, i); };
        for (int i = 0; i < 4; ++i) {
            f.planes[0][i] = row(3, i) + row(0, i);  // left
            f.planes[1][i] = row(3, i) - row(0, i);  // right
            f.planes[2][i] = row(3, i) + row(1, i);  // bottom
            f.planes[3][i] = row(3, i) - row(1, i);  // top
            f.planes[4][i] = row(3, i) + row(2, i);  // near
            f.planes[5][i] = row(3, i) - row(2, i);  // far
        }
        return f;
    }
    bool Intersects(const Bounds& b) const {
        for (const auto& p : planes) {
            float r = b.extents.x * std::fabs(p[0]) + b.extents.y * std::fabs(p[1]) + b.extents.z * std::fabs(p[2]);
            float d = p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3];
            if (d + r < 0) return false;
        }
        return true;
    }
};

}  // namespace rr
