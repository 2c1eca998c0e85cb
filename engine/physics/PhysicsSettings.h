#pragma once
// The project's physics settings: gravity, the solver's tuning, the thresholds that depend on the
// scale of the world's units, and which layers collide. Every new PhysicsWorld starts from the
// project's settings and keeps its own copy (a world's gravity and layer pairs can still be
// changed on the world).
//
// The engine's defaults are generic: metre units, Bullet's own tuning, every layer pair colliding.
// A game registers its settings once at boot, before its first world is made (the game's are in
// game/content/world/GamePhysics.cpp). A world made before that keeps the defaults: there is the
// danger, since nothing else tells.
#include <array>
#include <cstdint>

#include "engine/math/Vec.h"

namespace rr {

struct PhysicsSettings {
    // Units per second squared.
    Vec3 gravity{0.f, -9.81f, 0.f};
    // Passes of the contact and joint solver per step; for look-only bodies (below) their own.
    int solverIterations = 10;
    int lookOnlySolverIterations = 10;
    // Share of a joint's position error corrected each step.
    float jointErrorReduction = 0.2f;
    // Below this approach speed (units/s) a contact does not bounce.
    float restitutionThreshold = 0.2f;
    // A kinematic body whose transform jumps farther than this in one step is teleported: no
    // velocity is derived from the jump.
    float teleportDistance = 1.f;
    // A solid contact counts as touching while its points are closer than this.
    float contactDistance = 0.005f;
    // Bodies slower than these (units/s, radians/s) for two seconds fall asleep.
    float sleepLinearSpeed = 0.8f;
    float sleepAngularSpeed = 1.f;

    static constexpr int kLayers = 32;
    // Bit b of layerCollisions[a]: objects on layers a and b collide and trigger each other.
    std::array<uint32_t, kLayers> layerCollisions = AllLayersCollide();

    // Both ways at once; layers outside 0..31 are ignored (false when asked).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Bit b: layer b is for the look only (a knock-out ragdoll's bones). What a world does with
    // such layers is in PhysicsWorld.h ("Look-only layers"): in short, their objects meet nothing
    // but the static solid colliders of other layers, nobody hears of it, and in a scene nobody
    // sees they are not simulated at all. Fixed for a world's life: set it in the project's
    // settings, before the world is made.
    uint32_t lookOnlyLayers = 0;
    void SetLookOnly(int layer, bool on);
    bool IsLookOnly(int layer) const;

    // What a new world starts from: the engine's defaults until SetProject.
    static const PhysicsSettings& Project();
    static void SetProject(const PhysicsSettings& settings);

private:
    static constexpr std::array<uint32_t, kLayers> AllLayersCollide() {
        std::array<uint32_t, kLayers> all{};
        for (uint32_t& m : all) m = ~0u;
        return all;
    }
};

}  // namespace rr
