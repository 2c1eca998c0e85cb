#pragma once
// Mesh renderers: a mesh drawn with one material per submesh under the object's transform, and
// the skinned form whose vertices follow bone objects.
//
// Characters are one SkinnedMeshRenderer each: rigid low-poly parts (head, torso, limbs) built
// into one mesh with MeshBuilder, every part bound to its bone, so a whole player costs one draw
// (plus its outline and shadow) however many parts he has, and the game's "first skinned mesh
// renderer under the actor" holds all of his material properties.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace rr {

class Transform;

// A lighter form of a renderer's mesh, drawn while the object is small on screen: the same
// submeshes (one material each) and, skinned, the same bones and bind poses. On a software
// rasteriser every triangle of the three passes costs set-up time on one thread, so players and
// balls far down the court are drawn with a fraction of their triangles.
struct MeshLod {
    MeshPtr mesh;
    float belowScreenSize = 0.f;  // used while Camera::ScreenSize of the bounds is under this
    // The outline's hull (a band of a fixed width in pixels round the body) is drawn from this
    // level while the screen size is under this, when that is above `belowScreenSize`: a band a
    // few pixels wide lies where it did round a hull of fewer segments for a while after the
    // body itself needs more. Never up to a close-up: there the coarser hull's corners show.
    float outlineBelowScreenSize = 0.f;
};

// The mesh to draw at `screenSize`: the last of `lods` (ordered from the largest threshold down)
// whose threshold is above it, else `full`.
const Mesh* MeshForScreenSize(const Mesh* full, const std::vector<MeshLod>& lods, float screenSize);
// The mesh the outline's hull is drawn from at `screenSize`: as MeshForScreenSize, each level
// taken below the larger of its two thresholds.
const Mesh* OutlineMeshForScreenSize(const Mesh* full, const std::vector<MeshLod>& lods, float screenSize);

class MeshRenderer : public RenderComponent {
public:
    MeshRenderer() : RenderComponent(RenderKind::Mesh) {}
    MeshRenderer(MeshPtr m, MaterialPtr mat) : RenderComponent(RenderKind::Mesh), mesh(std::move(m)) {
        SetSharedMaterial(std::move(mat));
    }

    MeshPtr mesh;
    std::vector<MeshLod> lods;

    Bounds worldBounds() const override;

private:
    mutable unsigned boundsXfVersion_ = ~0u, boundsMeshVersion_ = 0;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable Bounds worldBounds_{};
};

class SkinnedMeshRenderer : public RenderComponent {
public:
    SkinnedMeshRenderer() : RenderComponent(RenderKind::SkinnedMesh) {}

    MeshPtr sharedMesh;
    std::vector<MeshLod> lods;
    // One transform per bind pose of the mesh, in the same order. They must outlive the renderer
    // (bones are the character's own children, destroyed with it).
    std::vector<Transform*> bones;
    // Bounds are `localBounds` placed by this transform (the object's own when null).
    Transform* rootBone = nullptr;
    Bounds localBounds{{0, 15, 0}, {12, 18, 12}};

    Bounds worldBounds() const override;
    // The skinning matrices (bone world x bind pose), at most Mesh::kMaxBones.
    void ComputeSkinMatrices(std::vector<Mat4>& out) const;
};

}  // namespace rr
