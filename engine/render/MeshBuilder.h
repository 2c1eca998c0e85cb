#pragma once
// Procedural meshes: boxes, spheres, cylinders, capsules, planes, rings, tori and extruded 2D
// shapes, with normals and texture coordinates, built into one mesh under a current transform,
// colour and bone. Combining many parts into one mesh is how the court's static geometry and
// the characters are drawn in a handful of calls.
//
// Every primitive is centred on the origin of the current transform; y is up. Front faces wind
// so that (b-a)x(c-a) points out of the solid (the renderer culls the others). With SetFlat the
// parts are faceted (one normal per triangle): the stylised low-poly look.
//
//   MeshBuilder b;
//   b.SetColor(Color4::Hex(0xFF8A1F));
//   b.SetTransform(Mat4::Translate({0, 10, 0}));
//   b.AddBox({6, 8, 4});
//   MeshPtr mesh = b.BuildShared("torso");
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace rr {

class MeshBuilder {
public:
    MeshBuilder() = default;

    // --- state for what is added next ---------------------------------------------------------
    void SetTransform(const Mat4& m);
    const Mat4& transform() const { return xf_; }
    void SetColor(const Color4& c) { color_ = c; }
    // Faceted normals (true) or smooth shared vertices (false, the default).
    void SetFlat(bool flat) { flat_ = flat; }
    // Turns the next parts inside out (their inner side faces out): the inside of a net.
    void SetInsideOut(bool on) { insideOut_ = on; }
    // Binds the vertices added next rigidly to one bone (-1: none).
    void SetBone(int bone) { bone_ = bone; }
    // Texture coordinates 0..1 of the next parts are squeezed into this rectangle (a palette
    // swatch or an atlas cell); (0, 0, 1, 1) is the whole texture.
    void SetUvRect(float u0, float v0, float u1, float v1) { uvRect_[0] = u0, uvRect_[1] = v0, uvRect_[2] = u1, uvRect_[3] = v1; }
    // Ends the current submesh; what follows goes into the next one (its own material).
    void BeginSubMesh();

    // --- primitives ----------------------------------------------------------------------------
    // Faces of a box, for leaving out the ones nobody sees (the bottom of a step, the back of a
    // crowd figure): every face left out is two triangles a combined mesh does not pay for.
    enum BoxFace : unsigned {
        kBoxRight = 1, kBoxLeft = 2, kBoxTop = 4, kBoxBottom = 8, kBoxFront = 16, kBoxBack = 32, kBoxAll = 63
    };
    // Front is +z, right +x, top +y.
    void AddBox(const Vec3& size, unsigned faces = kBoxAll);
    // Latitude-longitude sphere.
    void AddSphere(float radius, int segments = 16, int rings = 10);
    // Subdivided icosahedron: even triangles, the better low-poly ball or head.
    void AddIcoSphere(float radius, int subdivisions = 1);
    // Along y, from -height/2 to +height/2; a top radius of 0 makes a cone.
    void AddCylinder(float radiusBottom, float radiusTop, float height, int segments = 16, bool caps = true);
    // Total height along y (at least 2 * radius).
    void AddCapsule(float radius, float height, int segments = 12, int rings = 4);
    // On x-z facing +y.
    void AddPlane(float sizeX, float sizeZ, int segmentsX = 1, int segmentsZ = 1);
    // A flat annulus on x-z facing +y (v = 0 on the inner edge, 1 on the outer); an inner radius
    // of 0 gives a disc. Angles (degrees, from +x toward +z) cut an arc out of it.
    void AddRing(float innerRadius, float outerRadius, int segments = 32, float startDeg = 0.f, float endDeg = 360.f);
    // A flat quad through four corners in order round its edge, lit as if facing `normal` (which
    // also picks its front side): the painted slope of the stands is lit like the crowd standing
    // on it. Texture coordinates (0,0), (1,0), (1,1), (0,1) at the corners, in the current rect.
    void AddQuad(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& normal);
    // Round the y axis: majorRadius to the tube's centre, minorRadius the tube.
    void AddTorus(float majorRadius, float minorRadius, int majorSegments = 24, int minorSegments = 8);
    // A simple polygon (either winding, no holes) in x-y, extruded along z from -depth/2 to +depth/2.
    // Fewer than three points or zero area adds nothing.
    void AddExtrusion(const std::vector<Vec2>& outline, float depth);
    // A copy of another mesh under the current transform, its colours multiplied by the current one.
    void AddMesh(const Mesh& mesh);

    void SetBindPoses(std::vector<Mat4> bindposes) { bindposes_ = std::move(bindposes); }

    size_t vertexCount() const { return positions_.size(); }
    size_t indexCount() const { return indices_.size(); }
    Mesh Build(std::string name) const;
    MeshPtr BuildShared(std::string name) const { return std::make_shared<Mesh>(Build(std::move(name))); }
    void Clear();

private:
    struct Part {
        std::vector<Vec3> pos, nrm;
        std::vector<Vec2> uv;
        std::vector<uint32_t> idx;
        uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& t) {
            pos.push_back(p);
            nrm.push_back(n);
            uv.push_back(t);
            return static_cast<uint32_t>(pos.size() - 1);
        }
        void Tri(uint32_t a, uint32_t b, uint32_t c) { idx.insert(idx.end(), {a, b, c}); }
        void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { Tri(a, b, c), Tri(a, c, d); }
    };
    // Transforms the part, orients every triangle to agree with its vertex normals, flattens it
    // when asked and appends it.
    void Emit(Part& p);

    Mat4 xf_{};
    Mat4 normalXf_{};
    bool mirrored_ = false;
    Color4 color_{};
    bool flat_ = false;
    bool insideOut_ = false;
    int bone_ = -1;
    bool anyBone_ = false;
    float uvRect_[4] = {0, 0, 1, 1};
    std::vector<Vec3> positions_, normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color4> colors_;
    std::vector<BoneWeight> weights_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> submeshes_;
    uint32_t subStart_ = 0;
    std::vector<Mat4> bindposes_;
};

// Triangulates a simple polygon by ear clipping: indices into `poly`, counter-clockwise.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& poly);

}  // namespace rr
