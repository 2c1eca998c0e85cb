/*
 * Picks which mesh level a renderer draws at a given screen size, and works out the world bounds
 * and skinning matrices from the transforms.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace rr {

const Mesh* MeshForScreenSize(const Mesh* full, const std::vector<MeshLod>& lods, float screenSize) {
    const Mesh* m = full;
    for (const MeshLod& l : lods) {
        // Relies on thresholds running from largest down: with 0.3 and 0.1, a size of 0.2 takes
        // the first level and stops at the second.
        if (screenSize >= l.belowScreenSize) break;
        if (l.mesh) m = l.mesh.get();
    }
    return m;
}

const Mesh* OutlineMeshForScreenSize(const Mesh* full, const std::vector<MeshLod>& lods, float screenSize) {
    const Mesh* m = full;
    for (const MeshLod& l : lods) {
        // Skips rather than stops, since the larger of two thresholds need not fall from level to
        // level.
        if (screenSize >= std::max(l.belowScreenSize, l.outlineBelowScreenSize)) continue;
        if (l.mesh) m = l.mesh.get();
    }
    return m;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform()->position(), {}};
    const Transform* t = transform();
    // Recomputes only when the transform, the mesh or its contents changed; boundsMesh_ starts
    // null, so the first call with a mesh computes.
    if (t->version() != boundsXfVersion_ || mesh.get() != boundsMesh_ ||
        mesh->version() != boundsMeshVersion_) {
        worldBounds_ = mesh->bounds().Transformed(t->localToWorldMatrix());
        boundsXfVersion_ = t->version();
        boundsMesh_ = mesh.get();
        boundsMeshVersion_ = mesh->version();
    }
    return worldBounds_;
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    const Transform* t = rootBone ? rootBone : transform();
    return localBounds.Transformed(t->localToWorldMatrix());
}

void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<Mat4>& out) const {
    out.clear();
    if (!sharedMesh) return;
    const size_t n =
        std::min({bones.size(), sharedMesh->bindposes.size(), static_cast<size_t>(Mesh::kMaxBones)});
    // A null bone follows the renderer's own transform but keeps its slot, so later matrices still
    // match their bone indices.
    for (size_t i = 0; i < n; ++i)
        out.push_back(bones[i] ? bones[i]->localToWorldMatrix() * sharedMesh->bindposes[i]
                               : transform()->localToWorldMatrix() * sharedMesh->bindposes[i]);
}

}  // namespace rr
