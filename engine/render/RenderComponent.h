#pragma once
// The base of everything the renderer draws (mesh, skinned mesh, particle, trail and blob
// shadow renderers): its materials, shadow flag and world bounds. Live renderers (enabled, on an
// active object) are listed for the Renderer; an inactive object's renderers cost nothing.
//
// Materials are shared: `sharedMaterials` is what the template set, possibly used by many
// renderers. `material()` / `materials()` give this renderer its own copies the first time they
// are called (the white flash of one player must not light up the whole team), and from then on
// the renderer keeps them.
#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace rr {

class Scene;

enum class RenderKind { Mesh, SkinnedMesh, Particles, Trail, BlobShadow };

class RenderComponent : public Component {
public:
    ~RenderComponent() override;

    RenderKind kind() const { return kind_; }

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> m);
    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of the first material (made on first use); null without one.
    Material* material();
    // Own copies of all materials.
    const std::vector<MaterialPtr>& materials();

    // Projected onto the ground along the key light (the real-time character shadow).
    bool castShadows = false;

    // World-space box for culling and sorting.
    virtual Bounds worldBounds() const = 0;

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

    // The live renderers of every scene (the Renderer filters by scene).
    static const std::vector<RenderComponent*>& Live();

protected:
    explicit RenderComponent(RenderKind k) : kind_(k) {}

private:
    void Unlist();
    RenderKind kind_;
    std::vector<MaterialPtr> materials_;
    uint32_t instanced_ = 0;  // bit i: materials_[i] is this renderer's own copy
    int liveIndex_ = -1;
};

}  // namespace rr
