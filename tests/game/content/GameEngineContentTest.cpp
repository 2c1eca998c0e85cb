// What the game registers into the engine at boot, seen the way the game meets it: a physics
// world made afterwards falls at the game's gravity and has the ragdolls' bones for the look only
// (the other layers collide), effects fall at theirs, and registering again changes nothing.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/content/GameEngineContent.h"
#include "game/content/world/GameLayers.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

class GameEngineContent : public test::SceneTest {};

TEST_F(GameEngineContent, AWorldMadeAfterBootHasTheGamesGravityAndLayerPairs) {
    PhysicsWorld world(*scene);
    EXPECT_FLOAT_EQ(world.gravity().y, -98.1f);
    EXPECT_FALSE(world.GetLayerCollision(GameLayers::kRagdoll, GameLayers::kRagdoll));
    EXPECT_TRUE(world.settings().IsLookOnly(GameLayers::kRagdoll));
    for (int other : {0, GameLayers::kActor, GameLayers::kBall}) {
        EXPECT_FALSE(world.settings().IsLookOnly(other)) << other;
        EXPECT_TRUE(world.GetLayerCollision(GameLayers::kRagdoll, other)) << other;
    }
    EXPECT_TRUE(world.GetLayerCollision(GameLayers::kActor, GameLayers::kActor));
    EXPECT_TRUE(world.GetLayerCollision(GameLayers::kBall, GameLayers::kActor));
    EXPECT_FLOAT_EQ(ParticleSystem::gravity.y, -147.f);
}

TEST_F(GameEngineContent, RegisteringAgainChangesNothing) {
    const size_t shaders = Shader::All().size();
    RegisterGameEngineContent();
    EXPECT_EQ(Shader::All().size(), shaders);
    EXPECT_NE(Shader::Find("Rim/Toon"), nullptr);
}

}  // namespace
}  // namespace rr
