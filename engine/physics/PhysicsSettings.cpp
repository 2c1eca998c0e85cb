/*
 * Edits and reads the layer bit masks, and keeps the project's settings in a function-local
 * static, built on first use. Layers are range-checked before they serve as an index or a shift.
 */
#include "engine/physics/PhysicsSettings.h"

namespace rr {
namespace {
PhysicsSettings& ProjectSlot() {
    static PhysicsSettings s;
    return s;
}
bool InRange(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayers; }
}  // namespace

void PhysicsSettings::SetLayerCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    const uint32_t ba = 1u << a, bb = 1u << b;
    // Both rows must change, because ShouldPair reads just one of them: for layers 1 and 3, row 1
    // changes bit 0x8 and row 3 bit 0x2.
    layerCollisions[a] = collide ? (layerCollisions[a] | bb) : (layerCollisions[a] & ~bb);
    layerCollisions[b] = collide ? (layerCollisions[b] | ba) : (layerCollisions[b] & ~ba);
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    return InRange(a) && InRange(b) && (layerCollisions[a] & (1u << b)) != 0;
}

void PhysicsSettings::SetLookOnly(int layer, bool on) {
    if (!InRange(layer)) return;
    const uint32_t bit = 1u << layer;
    lookOnlyLayers = on ? (lookOnlyLayers | bit) : (lookOnlyLayers & ~bit);
}

bool PhysicsSettings::IsLookOnly(int layer) const {
    return InRange(layer) && (lookOnlyLayers & (1u << layer)) != 0;
}

const PhysicsSettings& PhysicsSettings::Project() { return ProjectSlot(); }

void PhysicsSettings::SetProject(const PhysicsSettings& settings) { ProjectSlot() = settings; }

}  // namespace rr
