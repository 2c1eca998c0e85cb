#pragma once
// The game's physics project settings: gravity and the solver's tuning at the court's scale
// (CourtUnits.h), and the layer pairs that do not collide (GameLayers.h). Registered into the
// engine at boot (RegisterGameEngineContent), before the first physics world is made.
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsSettings.h"

namespace rr {

PhysicsSettings GamePhysicsSettings();

// Gravity for particles (ParticleSystem::gravity): true gravity at the court's scale, about 15
// units to the metre. Bodies fall more slowly on purpose (GamePhysics.cpp); sparks and confetti
// are not flown along computed arcs and look right falling as they would.
inline constexpr Vec3 kGameParticleGravity{0.f, -147.f, 0.f};

}  // namespace rr
