// Procedural meshes: valid arrays, unit normals, faces wound outward (the renderer culls the
// others, so a wrong winding is a hole in the picture), extrusions of concave shapes, flat
// shading, bones and bind poses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace rr {
namespace {

struct Solid {
    const char* name;
    std::function<void(MeshBuilder&)> add;
};

float PolygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::fabs(a) * 0.5f;
}

class ClosedSolids : public ::testing::TestWithParam<Solid> {};

// Convex solids round the origin: every face's own normal (b-a)x(c-a) must point away from the
// centre and agree with its vertex normals, under a rotation and a mirror too.
TEST_P(ClosedSolids, FacesPointOutward) {
    for (int flat = 0; flat < 2; ++flat)
        for (const Mat4& xf : {Mat4::Identity(), Mat4::Rotate(Quat::Euler(30, 45, 10)), Mat4::Scale({-1, 1, 1})}) {
            MeshBuilder b;
            b.SetFlat(flat != 0);
            b.SetTransform(xf);
            GetParam().add(b);
            Mesh m = b.Build(GetParam().name);
            std::string why;
            ASSERT_TRUE(m.Validate(&why)) << why;
            ASSERT_GT(m.triangleCount(), 0u);
            for (const Vec3& n : m.normals) ASSERT_NEAR(n.Magnitude(), 1.f, 1e-3f);
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const Vec3 &a = m.positions[m.indices[t]], &bb = m.positions[m.indices[t + 1]],
                           &c = m.positions[m.indices[t + 2]];
                Vec3 g = Vec3::Cross(bb - a, c - a);
                Vec3 centroid = (a + bb + c) / 3.f;
                ASSERT_GT(Vec3::Dot(g, centroid), 0.f) << GetParam().name << " triangle " << t / 3 << " flat " << flat;
                ASSERT_GT(Vec3::Dot(g, m.normals[m.indices[t]]), 0.f) << GetParam().name;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedSolids,
    ::testing::Values(Solid{"box", [](MeshBuilder& b) { b.AddBox({4, 2, 6}); }},
                      Solid{"sphere", [](MeshBuilder& b) { b.AddSphere(3, 12, 8); }},
                      Solid{"icosphere", [](MeshBuilder& b) { b.AddIcoSphere(3, 2); }},
                      Solid{"cylinder", [](MeshBuilder& b) { b.AddCylinder(2, 2, 5, 10); }},
                      Solid{"cone", [](MeshBuilder& b) { b.AddCylinder(2, 0, 5, 10); }},
                      Solid{"capsule", [](MeshBuilder& b) { b.AddCapsule(1.5f, 6, 10, 3); }},
                      Solid{"hexagon prism",
                            [](MeshBuilder& b) {
                                std::vector<Vec2> hex;
                                for (int i = 0; i < 6; ++i) hex.push_back({std::cos(i * 1.0472f), std::sin(i * 1.0472f)});
                                b.AddExtrusion(hex, 2);
                            }}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(MeshBuilder, RingsAndDiscsFaceUpWithoutEmptyTriangles) {
    // A disc is a fan: every triangle has area (a software rasteriser pays for the empty ones).
    for (float inner : {0.f, 2.f}) {
        MeshBuilder b;
        b.AddRing(inner, 5.f, 12, 0.f, 180.f);
        Mesh m = b.Build("ring");
        EXPECT_EQ(m.triangleCount(), inner > 0 ? 24u : 12u);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3 &a = m.positions[m.indices[t]], &c1 = m.positions[m.indices[t + 1]], &c2 = m.positions[m.indices[t + 2]];
            EXPECT_GT(Vec3::Dot(Vec3::Cross(c1 - a, c2 - a), Vec3::Up()), 1e-3f) << "inner " << inner << " triangle " << t / 3;
        }
    }
}

TEST(MeshBuilder, QuadsFaceTheirNormalWhicheverWayTheCornersRun) {
    // A slope leaning back from the viewer, lit as if upright: both triangles face the normal's
    // side and carry it, corners given in either order.
    const Vec3 c[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 1}, {-1, 2, 1}};
    const Vec3 facing{0, 0, -1};
    for (int reversed = 0; reversed < 2; ++reversed) {
        MeshBuilder b;
        if (reversed)
            b.AddQuad(c[3], c[2], c[1], c[0], facing);
        else
            b.AddQuad(c[0], c[1], c[2], c[3], facing);
        Mesh m = b.Build("quad");
        ASSERT_EQ(m.triangleCount(), 2u);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3 &a = m.positions[m.indices[t]], &p1 = m.positions[m.indices[t + 1]], &p2 = m.positions[m.indices[t + 2]];
            EXPECT_GT(Vec3::Dot(Vec3::Cross(p1 - a, p2 - a), facing), 0.f) << "reversed " << reversed;
        }
        for (const Vec3& n : m.normals) EXPECT_NEAR(Vec3::Dot(n, facing), 1.f, 1e-5f);
    }
}

TEST(MeshBuilder, ExtrudesConcaveShapesInEitherWinding) {
    // An L: ear clipping must not cover the notch, whichever way the outline runs.
    std::vector<Vec2> ell = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (int reversed = 0; reversed < 2; ++reversed) {
        std::vector<Vec2> poly = ell;
        if (reversed) std::reverse(poly.begin(), poly.end());
        std::vector<uint32_t> tris = TriangulatePolygon(poly);
        ASSERT_EQ(tris.size(), (poly.size() - 2) * 3);
        float area = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            std::vector<Vec2> tri = {poly[tris[t]], poly[tris[t + 1]], poly[tris[t + 2]]};
            area += PolygonArea(tri);
            Vec2 c = (tri[0] + tri[1] + tri[2]) / 3.f;
            EXPECT_FALSE(c.x > 1.01f && c.y > 1.01f) << "a triangle covers the notch";
        }
        EXPECT_NEAR(area, PolygonArea(ell), 1e-4f);
        MeshBuilder b;
        b.AddExtrusion(poly, 2.f);
        Mesh m = b.Build("ell");
        EXPECT_TRUE(m.Validate());
        EXPECT_EQ(m.triangleCount(), 2 * (poly.size() - 2) + 2 * poly.size());
        EXPECT_NEAR(m.bounds().size().x, 4.f, 1e-4f);
        EXPECT_NEAR(m.bounds().size().z, 2.f, 1e-4f);
    }
    MeshBuilder b;
    b.AddExtrusion({{0, 0}, {1, 0}}, 1.f);  // not a shape: nothing
    b.AddExtrusion({{0, 0}, {1, 1}, {2, 2}}, 1.f);
    EXPECT_EQ(b.vertexCount(), 0u);
}

TEST(MeshBuilder, FlatFacetsOwnTheirVertices) {
    MeshBuilder smooth, flat;
    flat.SetFlat(true);
    smooth.AddIcoSphere(1, 1);
    flat.AddIcoSphere(1, 1);
    Mesh s = smooth.Build("s"), f = flat.Build("f");
    EXPECT_EQ(s.triangleCount(), f.triangleCount());
    EXPECT_EQ(f.vertexCount(), f.triangleCount() * 3);
    EXPECT_LT(s.vertexCount(), f.vertexCount());
    // Every vertex of a facet carries the facet's normal.
    for (size_t t = 0; t < f.indices.size(); t += 3)
        EXPECT_EQ(f.normals[f.indices[t]], f.normals[f.indices[t + 1]]);
}

TEST(MeshBuilder, PartsKeepTheirBoneColourAndSubmesh) {
    MeshBuilder b;
    b.SetBone(2);
    b.SetColor(Color4::Hex(0xFF0000));
    b.AddBox({1, 1, 1});
    const size_t firstPart = b.vertexCount();
    b.BeginSubMesh();
    b.SetBone(0);
    b.SetColor(Color4::Hex(0x0000FF));
    b.AddBox({1, 1, 1});
    b.SetBindPoses({Mat4::Identity(), Mat4::Identity(), Mat4::Identity()});
    Mesh m = b.Build("parts");
    ASSERT_TRUE(m.Validate());
    ASSERT_EQ(m.submeshCount(), 2u);
    EXPECT_EQ(m.GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(m.GetSubMesh(1).firstIndex, 36u);
    EXPECT_EQ(m.boneWeights[0].index[0], 2);
    EXPECT_EQ(m.boneWeights[firstPart].index[0], 0);
    EXPECT_EQ(m.colors[0], Color4::Hex(0xFF0000));
    // A bone past the bind poses is refused before it reaches the GPU.
    m.bindposes.resize(1);
    std::string why;
    EXPECT_FALSE(m.Validate(&why));
    EXPECT_NE(why.find("bone"), std::string::npos);
}

TEST(Mesh, ValidateCatchesBrokenArrays) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 2};
    EXPECT_TRUE(m.Validate());
    m.indices = {0, 1, 3};
    EXPECT_FALSE(m.Validate());
    m.indices = {0, 1};
    EXPECT_FALSE(m.Validate());
    m.indices = {0, 1, 2};
    m.uvs = {{0, 0}};
    EXPECT_FALSE(m.Validate());
    m.uvs.clear();
    m.submeshes = {{0, 6}};
    EXPECT_FALSE(m.Validate());
}

}  // namespace
}  // namespace rr
