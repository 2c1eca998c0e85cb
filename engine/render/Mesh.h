#pragma once
// Triangle meshes: positions, normals, texture coordinates, optional vertex colours and bone
// weights, 32-bit indices split into submeshes (one material each).
//
// The CPU copy is always kept, so headless runs (and tests) read bounds and geometry without a
// GPU. The GPU copy is made lazily, the first time a renderer with a context draws the mesh, and
// again after MarkDirty(). Edit the arrays, then call MarkDirty(): the bounds and the GPU copy
// follow.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Bounds.h"

namespace rr {

// Up to four bones per vertex; the weights are bytes that add up to 255.
struct BoneWeight {
    uint8_t index[4]{};
    uint8_t weight[4]{255, 0, 0, 0};
    static BoneWeight Rigid(int bone) {
        BoneWeight w;
        w.index[0] = static_cast<uint8_t>(bone);
        return w;
    }
};

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Vertex attribute slots shared by every shader.
enum VertexAttrib : unsigned {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribColor = 3,
    kAttribSmoothNormal = 4,  // normals averaged over vertices at one place: outlines without cracks
    kAttribBoneIndex = 5,
    kAttribBoneWeight = 6,
};

class Mesh {
public:
    static constexpr int kMaxBones = 32;  // the skinning palette of the shaders

    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}
    ~Mesh();
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh& o);

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;       // empty: computed by RecalculateNormals at upload
    std::vector<Vec2> uvs;           // empty: all zero; v runs up the picture
    std::vector<Color4> colors;      // empty: all white
    std::vector<BoneWeight> boneWeights;  // empty: not skinned
    std::vector<Mat4> bindposes;     // inverse bind matrices, one per bone
    std::vector<uint32_t> indices;   // triangles; front faces wind so that (b-a)x(c-a) points out
    std::vector<SubMesh> submeshes;  // empty: one submesh over all indices
    // The first this many indices are the parts that make the outline (the silhouette) and the
    // ground shadow; 0: all of them. Small details a builder puts after them (eyes, trims, bands)
    // are drawn by the main pass only: their outline hides behind the surface they sit on and
    // their shadow inside the body's, and on a software rasteriser every triangle of the three
    // passes of ten players counts.
    uint32_t silhouetteIndexCount = 0;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    SubMesh GetSubMesh(size_t i) const;
    // Submesh `i` cut to the silhouette's indices (empty when it lies wholly among the details).
    SubMesh GetSilhouetteSubMesh(size_t i) const;
    // The indices the outline and the shadow draw, from the first.
    uint32_t silhouetteIndices() const;
    bool skinned() const { return !boneWeights.empty(); }
    // Skinned with every vertex on one bone at full weight (then no blend is needed).
    bool rigidSkin() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Area-weighted face normals averaged per vertex (shared vertices: smooth; split: flat).
    void RecalculateNormals();
    // After editing the arrays: recomputes the bounds and schedules a new GPU copy.
    void MarkDirty();
    unsigned version() const { return version_; }

    // Indices in range, array sizes agreeing, bones within the palette. False with a reason.
    bool Validate(std::string* why = nullptr) const;

    // --- GPU side (the renderer's business) ---------------------------------------------------
    // Uploads when there is a context and the copy is missing or stale. False without a context
    // or for an invalid mesh.
    bool EnsureUploaded() const;
    unsigned vertexArray() const { return vao_; }

private:
    void ReleaseGpu() const;
    Bounds bounds_{};
    unsigned version_ = 1;
    mutable unsigned uploadedVersion_ = 0;
    mutable uint32_t epoch_ = 0;
    mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable bool invalidLogged_ = false;
    mutable unsigned rigidVersion_ = 0;
    mutable bool rigid_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace rr
