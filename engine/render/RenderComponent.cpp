/*
 * Keeps a list of the enabled renderers and gives a renderer its own material copies the first
 * time they are asked for.
 */
#include "engine/render/RenderComponent.h"

namespace rr {
namespace {
std::vector<RenderComponent*>& LiveList() {
    static std::vector<RenderComponent*> v;
    return v;
}
}  // namespace

const std::vector<RenderComponent*>& RenderComponent::Live() { return LiveList(); }

RenderComponent::~RenderComponent() { Unlist(); }

void RenderComponent::OnEnable() {
    if (liveIndex_ >= 0) return;
    auto& v = LiveList();
    liveIndex_ = static_cast<int>(v.size());
    v.push_back(this);
}

void RenderComponent::OnDisable() { Unlist(); }

// Fills the gap with the last entry, so removal is constant time but order changes: taking A from
// A, B, C leaves C, B.
void RenderComponent::Unlist() {
    if (liveIndex_ < 0) return;
    auto& v = LiveList();
    RenderComponent* last = v.back();
    v[static_cast<size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    v.pop_back();
    // Must come last: when this is the final entry, the lines above write its old index back.
    liveIndex_ = -1;
}

void RenderComponent::SetSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    // Cleared bits mark every slot as shared again, so the next material() copies the new one
    // instead of editing it.
    instanced_ = 0;
}

void RenderComponent::SetSharedMaterial(MaterialPtr m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    instanced_ &= ~1u;
}

Material* RenderComponent::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!(instanced_ & 1u)) {
        materials_[0] = std::make_shared<Material>(*materials_[0]);
        instanced_ |= 1u;
    }
    return materials_[0].get();
}

const std::vector<MaterialPtr>& RenderComponent::materials() {
    // One bit per slot, so slots from 32 up are returned still shared.
    for (size_t i = 0; i < materials_.size() && i < 32; ++i)
        if (materials_[i] && !(instanced_ & (1u << i))) {
            materials_[i] = std::make_shared<Material>(*materials_[i]);
            instanced_ |= 1u << i;
        }
    return materials_;
}

}  // namespace rr
