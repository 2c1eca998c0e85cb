#pragma once
// CPU-simulated billboard particles: emission over time and in bursts, lifetime, speed, gravity,
// size and colour over life, from a point, sphere, hemisphere, cone or flat circle. Every system
// keeps a fixed pool of `maxParticles`: no allocation while it plays.
//
// Effects draw their randomness from their own generator, never from the game's Random: the game
// replays a seed exactly, and that must not depend on how many sparks the quality level shows.
//
// With `playOnAwake` a system restarts whenever its object is activated (effects are shown by
// activating them). Game time by default (SetClock(Clock::Real) for effects that keep their
// speed through slow motion); Simulate advances by a given time.
//
// In a scene that is not seen (Scene::seen(), a headless run) nobody sees a particle: a system then
// keeps its particles' ages, lifetimes and counts exactly as it would (the same spawns from the
// same draws of its generator, the same deaths, the same end of play) but does not move them,
// work out their bounds, or give them a place, speed, size or colour (the draws for those are
// made and dropped), which was most of its cost.
#include <cstdint>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/RenderComponent.h"

namespace rr {

struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts
    MinMax(float a, float b) : min(a), max(b) {}
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle };
enum class ParticleSpace { World, Local };
enum class ParticleRenderMode { Billboard, Horizontal, Stretched };

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

class ParticleSystem : public RenderComponent {
public:
    ParticleSystem() : RenderComponent(RenderKind::Particles) {}

    // --- settings -----------------------------------------------------------------------------
    float duration = 1.f;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{1.f};
    MinMax startSpeed{5.f};
    MinMax startSize{1.f};
    MinMax startRotation{0.f};   // degrees
    MinMax rotationSpeed{0.f};   // degrees per second
    Color4 startColor = Color4::White();
    Color4 startColor2 = Color4::White();  // each particle takes a random mix of the two
    float gravityModifier = 0.f;           // times ParticleSystem::gravity
    float drag = 0.f;                      // fraction of speed lost per second
    float rateOverTime = 10.f;             // particles per second
    std::vector<ParticleBurst> bursts;     // within each cycle of `duration`
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 1.f;
    float coneAngle = 25.f;                // degrees, around the transform's up (+y)
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.f;               // stretched: length in sizes
    float velocityScale = 0.f;             // stretched: extra length per unit of speed
    Curve sizeOverLifetime;                // multiplier over normalised age; empty: 1
    ColorGradient colorOverLifetime;       // multiplier; empty: white

    // The project's gravity for particles, in units per second squared: metres by default. A game
    // whose units are not metres sets its own at boot, before its effects first play.
    static inline Vec3 gravity{0.f, -9.81f, 0.f};

    // Resizes the pool (drops the live particles).
    void SetMaxParticles(int n);
    int maxParticles() const { return static_cast<int>(pool_.size()); }

    // --- control -------------------------------------------------------------------------------
    void Play(bool withChildren = true);
    void Stop(bool clear = false, bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by t seconds; with `restart` from the beginning.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || alive_ > 0; }
    int particleCount() const { return alive_; }
    float time() const { return time_; }
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    struct Particle {
        Vec3 position;  // world or local, by simulationSpace
        Vec3 velocity;
        float age, lifetime;
        float size;
        float rotation, spin;
        Color4 color;
    };
    const Particle* particles() const { return pool_.data(); }

    Bounds worldBounds() const override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetClock(Clock c) { clock_ = c; }
    Clock clock() const { return clock_; }

private:
    Clock clock_ = Clock::Game;
    bool moves_ = true;  // false where nothing is drawn (set as the system is enabled)
    void Advance(float dt);
    void Spawn();
    void SpawnUnseen(Particle& p);  // Spawn where nothing is drawn: the same draws, the lifetime
    Vec3 RandomUnit();
    void SkipDraws(int n);
    float Rand01();
    float Range(const MinMax& m) { return m.min + (m.max - m.min) * Rand01(); }
    template <typename F> void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> pool_;
    int alive_ = 0;
    float time_ = 0.f;
    float emitAccumulator_ = 0.f;
    bool playing_ = false;
    bool emitting_ = false;
    uint32_t rng_ = 0x9E3779B9u;
    Vec3 boundsMin_{}, boundsMax_{};
};

}  // namespace rr
