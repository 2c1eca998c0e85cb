/*
 * Builds meshes out of simple shapes. Most Add methods fill a local Part with positions, normals,
 * texture coordinates and triangles, then hand it to Emit(), which applies the current transform,
 * colour, uv rectangle and bone and appends the result to the builder's arrays. Emit() winds each
 * triangle to agree with its normals, so a shape must get its normals right but not its corner
 * order. AddMesh() appends a finished mesh directly and keeps that mesh's winding. Settings affect
 * only what is added after them; BeginSubMesh() marks where index ranges part, and Build() copies
 * everything into a Mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace rr {
namespace {

constexpr float kTau = 2.f * Mathf::PI;

// Shoelace formula: positive for a counter-clockwise outline, negative for a clockwise one. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1; reversed, it gives -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Twice the signed area of abc, positive when c lies to the left of the line from a to b: (0,0),
// (1,0), (0,1) gives 1.
float Cross2(const Vec2& a, const Vec2& b, const Vec2& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that touches a
// candidate ear also blocks it.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

// Ear clipping: finds a convex corner whose triangle holds no other remaining vertex, cuts it off
// and starts again. Returns counter-clockwise triples of indices into poly, at most n - 2
// triangles, so up to 3 for a pentagon; fewer than three points give none.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& poly) {
    std::vector<uint32_t> out;
    const size_t n = poly.size();
    if (n < 3) return out;
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint32_t>(i);
    // The index list is reversed, not the points, so the result still uses the caller's numbering.
    if (SignedArea(poly) < 0) std::reverse(v.begin(), v.end());
    size_t guard = 0;
    while (v.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            // Adding v.size() before taking 1 away keeps the unsigned value from wrapping: with 4
            // vertices left and i = 0, the previous one is (0 + 4 - 1) % 4 = 3.
            uint32_t a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            if (Cross2(poly[a], poly[b], poly[c]) <= 1e-9f) continue;  // reflex or flat corner
            bool ear = true;
            for (uint32_t k : v) {
                if (k == a || k == b || k == c) continue;
                if (InTriangle(poly[k], poly[a], poly[b], poly[c])) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            v.erase(v.begin() + static_cast<long>(i));
            clipped = true;
            // The erase has shifted the list and given two corners new neighbours, so the search
            // begins afresh.
            break;
        }
        if (!clipped) break;  // a self-intersecting outline: keep what was found
    }
    // The last three are kept only with a positive area, which drops a leftover of points on one
    // line.
    if (v.size() == 3 && Cross2(poly[v[0]], poly[v[1]], poly[v[2]]) > 0) out.insert(out.end(), {v[0], v[1], v[2]});
    return out;
}

void MeshBuilder::SetTransform(const Mat4& m) {
    xf_ = m;
    // Normals go through the inverse transpose of the 3x3 part (non-uniform scale).
    Mat4 lin = m;
    // With the translation cleared, only rotation and scale enter the inverse. For a scale of (2,
    // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the stretched surface.
    lin.m[12] = lin.m[13] = lin.m[14] = 0;
    normalXf_ = lin.Inverse().Transposed();
    // The determinant of the 3x3 part is negative when an odd number of axes is flipped: a scale
    // of (-1, 1, 1) gives -1, but (-1, -1, 1) gives 1. AddMesh() uses the result to restore the
    // winding.
    float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    mirrored_ = det < 0;
}

void MeshBuilder::BeginSubMesh() {
    uint32_t now = static_cast<uint32_t>(indices_.size());
    // Calling twice in a row, or before anything is added, records no empty range. After a shape
    // of 36 indices, a call stores {0, 36} and the next range starts at 36.
    if (now > subStart_) submeshes_.push_back({subStart_, now - subStart_});
    subStart_ = now;
}

void MeshBuilder::Emit(Part& p) {
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    std::vector<Vec3> P(p.pos.size()), N(p.pos.size());
    for (size_t i = 0; i < p.pos.size(); ++i) {
        P[i] = xf_.MultiplyPoint3x4(p.pos[i]);
        Vec3 n = normalXf_.MultiplyVector(p.nrm[i]).Normalized();
        N[i] = n.SqrMagnitude() > 0 ? n : Vec3::Up();
        // Turning the normals is enough for an inside-out shape, because the winding test below
        // follows them.
        if (insideOut_) N[i] = -N[i];
    }
    (void)mirrored_;  // orientation below follows the transformed normals, mirrored or not
    auto uvMap = [&](const Vec2& t) {
        // Maps 0..1 into the rectangle held as u0, v0, u1, v1: with u from 0.25 to 0.75, t.x = 0.2
        // gives 0.25 + 0.2 * 0.5 = 0.35.
        return Vec2{uvRect_[0] + t.x * (uvRect_[2] - uvRect_[0]), uvRect_[1] + t.y * (uvRect_[3] - uvRect_[1])};
    };
    if (bone_ >= 0) anyBone_ = true;
    // Parts without a bone still get a weight on bone 0, so weights_ stays as long as positions_
    // when another part sets one; Mesh::Validate() demands equal counts.
    const BoneWeight bw = BoneWeight::Rigid(bone_ >= 0 ? bone_ : 0);
    auto push = [&](const Vec3& pos, const Vec3& n, const Vec2& t) {
        positions_.push_back(pos);
        normals_.push_back(n);
        uvs_.push_back(uvMap(t));
        colors_.push_back(color_);
        weights_.push_back(bw);
    };
    if (!flat_) {
        for (size_t i = 0; i < P.size(); ++i) push(P[i], N[i], p.uv[i]);
    }
    for (size_t t = 0; t + 2 < p.idx.size(); t += 3) {
        uint32_t a = p.idx[t], b = p.idx[t + 1], c = p.idx[t + 2];
        Vec3 g = Vec3::Cross(P[b] - P[a], P[c] - P[a]);
        // g is twice the area long, and the limit is on its square, so triangles with an area
        // below about 5e-8 go.
        if (g.SqrMagnitude() < 1e-14f) continue;  // degenerate (poles, zero-size parts)
        // A face vector that points against the sum of the corner normals means the order is
        // backwards; swapping two corners turns it round.
        if (Vec3::Dot(g, N[a] + N[b] + N[c]) < 0) std::swap(b, c);
        // Computed after the swap, the face normal already points to the side the shape's normals
        // name. Its length is at least about 1e-7 here, so the division has no zero to meet.
        if (flat_) {
            // Small facets near a sphere's pole are below Normalized()'s cut-off: divide by hand.
            Vec3 fg = Vec3::Cross(P[b] - P[a], P[c] - P[a]);
            Vec3 fn = fg / fg.Magnitude();
            uint32_t k = static_cast<uint32_t>(positions_.size());
            push(P[a], fn, p.uv[a]);
            push(P[b], fn, p.uv[b]);
            push(P[c], fn, p.uv[c]);
            indices_.insert(indices_.end(), {k, k + 1, k + 2});
        } else {
            indices_.insert(indices_.end(), {base + a, base + b, base + c});
        }
    }
}

// Adds the faces whose bits are set. Each has four vertices of its own, since a corner shared
// between faces could hold only one normal and would round the edges.
void MeshBuilder::AddBox(const Vec3& size, unsigned faces) {
    Part p;
    const Vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it.
    static const Vec3 kFaces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // Must stay in the same order as kFaces, as both are read with fi.
    static const unsigned bit[6] = {kBoxRight, kBoxLeft, kBoxTop, kBoxBottom, kBoxFront, kBoxBack};
    for (int fi = 0; fi < 6; ++fi) {
        if (!(faces & bit[fi])) continue;
        const Vec3 &n = kFaces[fi][0], &u = kFaces[fi][1], &v = kFaces[fi][2];
        auto corner = [&](float su, float sv) {
            // Starts on the cube from -1 to 1 and scales each axis by the half size. For size (2,
            // 4, 6), the right face at su = sv = -1 gives (1, -1, 1), then (1, -2, 3).
            Vec3 q = n + u * su + v * sv;
            return Vec3{q.x * h.x, q.y * h.y, q.z * h.z};
        };
        uint32_t a = p.Vertex(corner(-1, -1), n, {0, 0});
        uint32_t b = p.Vertex(corner(1, -1), n, {1, 0});
        uint32_t c = p.Vertex(corner(1, 1), n, {1, 1});
        uint32_t d = p.Vertex(corner(-1, 1), n, {0, 1});
        p.Quad(a, b, c, d);
    }
    Emit(p);
}

// Rows run from the top pole (v = 1) to the bottom (v = 0). Each has segments + 1 vertices: the
// last repeats the first position with u = 1 instead of 0, so the texture does not run backwards
// over the closing strip.
void MeshBuilder::AddSphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Part p;
    for (int i = 0; i <= rings; ++i) {
        float th = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            float ph = kTau * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            p.Vertex(n * radius, n, {static_cast<float>(j) / segments, 1.f - static_cast<float>(i) / rings});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // a and c are neighbours in row i, b and d lie below them. With 8 segments a row holds
            // 9, so i = 1, j = 2 gives a = 11, b = 20, c = 12, d = 21. In the top row a and c
            // coincide, and Emit() drops the triangle without area.
            uint32_t a = i * row + j, b = a + row, c = a + 1, d = b + 1;
            p.Tri(a, c, b);
            p.Tri(c, d, b);
        }
    Emit(p);
}

// Starts from the 12 corners and 20 faces of an icosahedron, whose triangles are far more even in
// size than those of AddSphere().
void MeshBuilder::AddIcoSphere(float radius, int subdivisions) {
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<uint32_t> f = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2,
                               10, 7, 6, 7, 1, 8, 3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5,
                               2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
    for (Vec3& q : v) q = q.Normalized();
    // Each step makes four triangles of one: 20, 80, 320, 1280, 5120. The clamp to 4 bounds this
    // growth.
    for (int s = 0; s < std::clamp(subdivisions, 0, 4); ++s) {
        std::vector<uint32_t> nf;
        nf.reserve(f.size() * 4);
        auto mid = [&](uint32_t a, uint32_t b) {
            // The middle of an edge lies inside the sphere, so it is pushed out to unit length.
            // Two triangles sharing an edge each make their own copy; both have the same normal,
            // so no shading seam shows.
            v.push_back(((v[a] + v[b]) * 0.5f).Normalized());
            return static_cast<uint32_t>(v.size() - 1);
        };
        for (size_t i = 0; i < f.size(); i += 3) {
            uint32_t a = f[i], b = f[i + 1], c = f[i + 2];
            uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // Three corner triangles and the middle one, all in the winding of the parent.
            nf.insert(nf.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        f.swap(nf);
    }
    Part p;
    for (const Vec3& n : v) {
        // Rounding can leave n.y just past 1, where asin returns NaN; the clamp prevents that.
        // Straight up gives w = 1, and the +x direction gives u = 0.5.
        float u = 0.5f + std::atan2(n.z, n.x) / kTau, w = 0.5f + std::asin(std::clamp(n.y, -1.f, 1.f)) / Mathf::PI;
        p.Vertex(n * radius, n, {u, w});
    }
    p.idx = f;
    Emit(p);
}

// rb is the radius at the bottom and rt at the top; either may be 0 for a cone. The shape is
// centred on the origin along y.
void MeshBuilder::AddCylinder(float rb, float rt, float height, int segments, bool caps) {
    segments = std::max(3, segments);
    Part p;
    const float hy = height * 0.5f;
    // The side's normal tilts by the slope of a cone.
    const float slope = height > 0 ? (rb - rt) / height : 0.f;
    for (int j = 0; j <= segments; ++j) {
        float ph = kTau * static_cast<float>(j) / segments;
        float c = std::cos(ph), s = std::sin(ph);
        Vec3 n = Vec3{c, slope, s}.Normalized();
        float u = static_cast<float>(j) / segments;
        p.Vertex({c * rb, -hy, s * rb}, n, {u, 0});
        p.Vertex({c * rt, hy, s * rt}, n, {u, 1});
    }
    for (int j = 0; j < segments; ++j) {
        // Vertices lie in bottom and top pairs: a and b at step j, c and d at the next.
        uint32_t a = 2 * j, b = a + 1, c = a + 2, d = a + 3;
        p.Quad(a, c, d, b);
    }
    if (caps) {
        for (int side = 0; side < 2; ++side) {
            float r = side ? rt : rb, y = side ? hy : -hy;
            // A cone's tip has no cap.
            if (r <= 0) continue;
            Vec3 n{0, side ? 1.f : -1.f, 0};
            // The caps have their own vertices because their normals point along y, unlike those
            // of the side at the same rim.
            uint32_t centre = p.Vertex({0, y, 0}, n, {0.5f, 0.5f});
            uint32_t first = static_cast<uint32_t>(p.pos.size());
            for (int j = 0; j <= segments; ++j) {
                float ph = kTau * static_cast<float>(j) / segments;
                float c = std::cos(ph), s = std::sin(ph);
                p.Vertex({c * r, y, s * r}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
            }
            for (int j = 0; j < segments; ++j) p.Tri(centre, first + j, first + j + 1);
        }
    }
    Emit(p);
}

// height is the full length, domes included, and is raised to 2 * radius at least, where the shape
// becomes a sphere. With radius 0.5 and height 2, half is 0.5 and the straight part runs from y =
// -0.5 to 0.5.
void MeshBuilder::AddCapsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    height = std::max(height, 2.f * radius);
    const float half = height * 0.5f - radius;
    Part p;
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    int rowsMade = 0;
    for (int hemi = 0; hemi < 2; ++hemi) {
        for (int i = 0; i <= rings; ++i) {
            // Top hemisphere: theta 0..pi/2; bottom: pi/2..pi. The two equators make the side.
            float th = Mathf::PI * 0.5f * (static_cast<float>(i) / rings + hemi);
            float oy = hemi ? -half : half;
            for (int j = 0; j <= segments; ++j) {
                float ph = kTau * static_cast<float>(j) / segments;
                Vec3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
                Vec3 q = n * radius + Vec3{0, oy, 0};
                p.Vertex(q, n, {static_cast<float>(j) / segments, (q.y + height * 0.5f) / height});
            }
            ++rowsMade;
        }
    }
    // Each hemisphere makes rings + 1 rows. With 4 rings there are 10 rows, and the band from row
    // 4 to row 5 joins the two equators as the side wall; when half is 0 it has no area and Emit()
    // drops it.
    for (int i = 0; i + 1 < rowsMade; ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = i * row + j, b = a + row, c = a + 1, d = b + 1;
            p.Tri(a, c, b);
            p.Tri(c, d, b);
        }
    Emit(p);
}

// A flat grid in the xz plane, centred on the origin and facing up, with nx by nz cells and (nx +
// 1) * (nz + 1) shared vertices.
void MeshBuilder::AddPlane(float sx, float sz, int nx, int nz) {
    nx = std::max(1, nx);
    nz = std::max(1, nz);
    Part p;
    for (int i = 0; i <= nz; ++i)
        for (int j = 0; j <= nx; ++j) {
            float u = static_cast<float>(j) / nx, v = static_cast<float>(i) / nz;
            p.Vertex({(u - 0.5f) * sx, 0, (v - 0.5f) * sz}, Vec3::Up(), {u, v});
        }
    const uint32_t row = static_cast<uint32_t>(nx + 1);
    for (int i = 0; i < nz; ++i)
        for (int j = 0; j < nx; ++j) {
            uint32_t a = i * row + j;
            p.Quad(a, a + 1, a + row + 1, a + row);
        }
    Emit(p);
}

// A flat ring or arc facing up, with angles measured from +x towards +z. endDeg may be below
// startDeg, as Emit() settles the winding from the normals. A full turn still has separate first
// and last pairs, so u can run from 0 to 1.
void MeshBuilder::AddRing(float ri, float ro, int segments, float startDeg, float endDeg) {
    segments = std::max(1, segments);
    Part p;
    const float a0 = startDeg * Mathf::Deg2Rad, span = (endDeg - startDeg) * Mathf::Deg2Rad;
    for (int j = 0; j <= segments; ++j) {
        float ph = a0 + span * static_cast<float>(j) / segments;
        float c = std::cos(ph), s = std::sin(ph), u = static_cast<float>(j) / segments;
        p.Vertex({c * ri, 0, s * ri}, Vec3::Up(), {u, 0});
        p.Vertex({c * ro, 0, s * ro}, Vec3::Up(), {u, 1});
    }
    for (int j = 0; j < segments; ++j) {
        // Even vertices lie on the inner edge and odd ones on the outer, so a + 2 and a + 3 belong
        // to the next step.
        uint32_t a = 2 * j;
        // A disc (no inner radius) is a fan: the quad's inner half would have no area, and a
        // rasteriser still pays to set up and reject a triangle without any.
        if (ri > 0.f)
            p.Quad(a, a + 1, a + 3, a + 2);
        else
            p.Tri(a, a + 1, a + 3);
    }
    Emit(p);
}

// The corners must go round the outline, in either direction, and take the uv corners from (0,0)
// to (0,1) in that order.
void MeshBuilder::AddQuad(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& normal) {
    Part p;
    const Vec3 n = normal.Normalized();
    p.Vertex(c0, n, {0, 0});
    p.Vertex(c1, n, {1, 0});
    p.Vertex(c2, n, {1, 1});
    p.Vertex(c3, n, {0, 1});
    p.Quad(0, 1, 2, 3);  // Emit turns each triangle to face the side the normal names
    Emit(p);
}

// R is the distance from the centre to the middle of the tube and r the tube's radius; the ring
// lies in the xz plane.
void MeshBuilder::AddTorus(float R, float r, int majorSeg, int minorSeg) {
    majorSeg = std::max(3, majorSeg);
    minorSeg = std::max(3, minorSeg);
    Part p;
    for (int i = 0; i <= majorSeg; ++i) {
        float u = kTau * static_cast<float>(i) / majorSeg;
        for (int j = 0; j <= minorSeg; ++j) {
            float v = kTau * static_cast<float>(j) / minorSeg;
            // The normal points away from the tube's middle line, so R plays no part in it. With R
            // = 2 and r = 0.5, u = 0 and v = 0 give x = 2.5 facing +x; half a turn of v gives x =
            // 1.5 facing -x.
            Vec3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
            Vec3 q{(R + r * std::cos(v)) * std::cos(u), r * std::sin(v), (R + r * std::cos(v)) * std::sin(u)};
            p.Vertex(q, n, {static_cast<float>(i) / majorSeg, static_cast<float>(j) / minorSeg});
        }
    }
    const uint32_t row = static_cast<uint32_t>(minorSeg + 1);
    for (int i = 0; i < majorSeg; ++i)
        for (int j = 0; j < minorSeg; ++j) {
            uint32_t a = i * row + j;
            p.Quad(a, a + row, a + row + 1, a + 1);
        }
    Emit(p);
}

// Gives an outline in the xy plane a thickness along z, centred on z = 0. An outline with fewer
// than three points or almost no area adds nothing.
void MeshBuilder::AddExtrusion(const std::vector<Vec2>& outline, float depth) {
    if (outline.size() < 3 || std::fabs(SignedArea(outline)) < 1e-8f) return;
    std::vector<Vec2> poly = outline;
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());  // counter-clockwise from here on
    Vec2 mn = poly[0], mx = poly[0];
    for (const Vec2& q : poly) {
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    auto capUv = [&](const Vec2& q) {
        // Stretches the outline's bounding box over 0..1; the lower limit on the divisor avoids a
        // division by zero.
        return Vec2{(q.x - mn.x) / std::max(mx.x - mn.x, 1e-6f), (q.y - mn.y) / std::max(mx.y - mn.y, 1e-6f)};
    };
    const float hz = depth * 0.5f;
    Part p;
    // One triangulation serves both caps: first shifts it to each cap's vertices, and Emit() turns
    // the triangles of the cap that faces -z.
    std::vector<uint32_t> tris = TriangulatePolygon(poly);
    for (int side = 0; side < 2; ++side) {
        float z = side ? hz : -hz;
        Vec3 n{0, 0, side ? 1.f : -1.f};
        uint32_t first = static_cast<uint32_t>(p.pos.size());
        for (const Vec2& q : poly) p.Vertex({q.x, q.y, z}, n, capUv(q));
        for (size_t t = 0; t < tris.size(); t += 3) p.Tri(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }
    float perimeter = 0;
    for (size_t i = 0; i < poly.size(); ++i) perimeter += Vec2::Distance(poly[i], poly[(i + 1) % poly.size()]);
    float run = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        Vec2 e = b - a;
        float len = e.Magnitude();
        // A repeated point makes an edge with no direction, from which no normal could be taken.
        if (len < 1e-7f) continue;
        // The bottom edge of a counter-clockwise square has e = (1, 0), which gives (0, -1, 0),
        // pointing away from the inside.
        Vec3 n = Vec3{e.y, -e.x, 0}.Normalized();  // outward for a counter-clockwise outline
        // u follows the distance walked, so the texture is not squeezed on short edges. A 2 by 1
        // rectangle has perimeter 6: its first edge covers 0 to 0.333, its second 0.333 to 0.5.
        float u0 = run / perimeter, u1 = (run + len) / perimeter;
        run += len;
        uint32_t v0 = p.Vertex({a.x, a.y, -hz}, n, {u0, 0});
        uint32_t v1 = p.Vertex({b.x, b.y, -hz}, n, {u1, 0});
        uint32_t v2 = p.Vertex({b.x, b.y, hz}, n, {u1, 1});
        uint32_t v3 = p.Vertex({a.x, a.y, hz}, n, {u0, 1});
        p.Quad(v0, v1, v2, v3);
    }
    Emit(p);
}

// The uvs, colours and bone weights of m must each be empty or as long as its positions, as they
// are read without a check. Its submesh ranges are not carried over: all its triangles join the
// range now open.
void MeshBuilder::AddMesh(const Mesh& m) {
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    std::vector<Vec3> nrm = m.normals;
    if (nrm.size() != m.positions.size()) {
        Mesh tmp;
        tmp.positions = m.positions;
        tmp.indices = m.indices;
        tmp.RecalculateNormals();
        nrm = tmp.normals;
    }
    if (bone_ >= 0) anyBone_ = true;
    for (size_t i = 0; i < m.positions.size(); ++i) {
        positions_.push_back(xf_.MultiplyPoint3x4(m.positions[i]));
        // Normals take the inverse transpose, as in Emit(), and are made unit length again because
        // scaling changes it.
        Vec3 n = normalXf_.MultiplyVector(nrm[i]).Normalized();
        normals_.push_back(n.SqrMagnitude() > 0 ? n : Vec3::Up());
        Vec2 t = m.uvs.empty() ? Vec2{} : m.uvs[i];
        uvs_.push_back({uvRect_[0] + t.x * (uvRect_[2] - uvRect_[0]), uvRect_[1] + t.y * (uvRect_[3] - uvRect_[1])});
        // The current colour tints the mesh's own colours; white leaves them as they are.
        colors_.push_back((m.colors.empty() ? Color4::White() : m.colors[i]) * color_);
        // A bone set on the builder replaces the mesh's own weights.
        weights_.push_back(bone_ >= 0 ? BoneWeight::Rigid(bone_)
                                      : (m.boneWeights.empty() ? BoneWeight{} : m.boneWeights[i]));
    }
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        if (mirrored_) std::swap(b, c);  // a mirror turns the triangles inside out
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
    }
}

// Copies rather than moves, so the builder can go on adding and build again.
Mesh MeshBuilder::Build(std::string name) const {
    Mesh m(std::move(name));
    m.positions = positions_;
    m.normals = normals_;
    m.uvs = uvs_;
    m.colors = colors_;
    // Without a bone the weights are left out, and the mesh counts as not skinned.
    if (anyBone_) {
        m.boneWeights = weights_;
        m.bindposes = bindposes_;
    }
    m.indices = indices_;
    // Closes the range still open since the last BeginSubMesh(), without changing the builder. If
    // no range was ever recorded, the list stays empty, which Mesh reads as one submesh over all
    // indices.
    if (!submeshes_.empty()) {
        m.submeshes = submeshes_;
        uint32_t now = static_cast<uint32_t>(indices_.size());
        if (now > subStart_) m.submeshes.push_back({subStart_, now - subStart_});
    }
    // Needed for the bounds, which are still those of an empty mesh.
    m.MarkDirty();
    return m;
}

// Resets the settings, such as transform, colour and bone, along with the geometry.
void MeshBuilder::Clear() { *this = MeshBuilder(); }

}  // namespace rr
