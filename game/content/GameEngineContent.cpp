#include "game/content/GameEngineContent.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/shaders/GameShaders.h"
#include "game/content/world/GamePhysics.h"

namespace rr {

void RegisterGameEngineContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    if (!RegisterGameShaders())
        Log::Error("the game's shaders are not all registered; what uses them draws nothing");
    PhysicsSettings::SetProject(GamePhysicsSettings());
    ParticleSystem::gravity = kGameParticleGravity;
}

}  // namespace rr
