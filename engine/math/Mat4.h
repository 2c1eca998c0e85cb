#pragma once
// Column-major 4x4 matrix (OpenGL layout): m[col * 4 + row].
#include "engine/math/Quat.h"

namespace rr {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    static Mat4 Translate(const Vec3& t);
    static Mat4 Scale(const Vec3& s);
    static Mat4 Rotate(const Quat& q);
    // Right-handed view looking down -z in eye space; the world is y up.
    static Mat4 LookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    // OpenGL clip space (z in [-1, 1]).
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    // a * b for two affine matrices (bottom row 0 0 0 1, as every TRS and product of TRS is):
    // the same bits as operator*, the products by that row's zeros and one left out.
    static Mat4 MulAffine(const Mat4& a, const Mat4& b);
    Vec3 MultiplyPoint(const Vec3& p) const;      // with perspective divide
    Vec3 MultiplyPoint3x4(const Vec3& p) const;   // affine only
    Vec3 MultiplyVector(const Vec3& v) const;
    // Returns {x, y, z, w} before the divide.
    void MultiplyHomogeneous(const Vec3& p, float out[4]) const;
    Mat4 Inverse() const;
    Mat4 Transposed() const;
};

}  // namespace rr
