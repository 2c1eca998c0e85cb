/*
 * Hands the game's shaders, physics settings and particle gravity to engine-wide state, with a
 * static flag that limits this to once per process.
 */
#include "game/content/GameEngineContent.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/shaders/GameShaders.h"
#include "game/content/world/GamePhysics.h"

namespace rr {

void RegisterGameEngineContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterGameShaders();
    PhysicsSettings::SetProject(GamePhysicsSettings());
    ParticleSystem::gravity = kGameParticleGravity;
}

}  // namespace rr
