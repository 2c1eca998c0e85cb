#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rr {
namespace {
// Distinct, repeatable seeds in creation order.
uint32_t g_seedCounter = 0x2545F491u;
}  // namespace

void ParticleSystem::Awake() {
    g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
    rng_ = g_seedCounter | 1u;
    if (pool_.empty()) SetMaxParticles(64);
}

void ParticleSystem::SetMaxParticles(int n) {
    pool_.assign(static_cast<size_t>(std::max(1, n)), Particle{});
    alive_ = 0;
}

void ParticleSystem::OnEnable() {
    RenderComponent::OnEnable();
    moves_ = gameObject()->scene()->seen();
    if (playOnAwake) {
        Clear(false);
        Play(false);
    }
}

template <typename F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(this);
    if (!withChildren) return;
    std::vector<ParticleSystem*> kids;
    gameObject()->GetComponentsInChildren<ParticleSystem>(kids, false);
    for (ParticleSystem* k : kids)
        if (k != this) f(k);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* p) {
        if (p->playing_ && p->emitting_) return;  // playing goes on
        p->playing_ = true;
        p->emitting_ = true;
        p->time_ = 0.f;
        p->emitAccumulator_ = 0.f;
    });
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem* p) {
        p->emitting_ = false;
        if (clear) p->alive_ = 0;
        if (p->alive_ == 0) p->playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* p) { p->alive_ = 0; });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [t, restart](ParticleSystem* p) {
        if (restart) {
            p->alive_ = 0;
            p->playing_ = p->emitting_ = false;
            p->Play(false);
        }
        // Long spans in steps, so that gravity and bursts come out the same as played.
        float left = t;
        while (left > 0.f) {
            float step = std::min(left, 1.f / 30.f);
            p->Advance(step);
            left -= step;
        }
    });
}

void ParticleSystem::Update() {
    Advance(Time::Delta(clock_));
}

float ParticleSystem::Rand01() {
    // xorshift32: cheap, and ours alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::SkipDraws(int n) {
    for (int i = 0; i < n; ++i) {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
    }
}

Vec3 ParticleSystem::RandomUnit() {
    // Tries until a point falls inside the ball: how many draws it takes depends on the draws.
    for (int i = 0; i < 8; ++i) {
        Vec3 v{Rand01() * 2.f - 1.f, Rand01() * 2.f - 1.f, Rand01() * 2.f - 1.f};
        float m = v.SqrMagnitude();
        if (m > 1e-4f && m <= 1.f) return v / std::sqrt(m);
    }
    return Vec3::Up();
}

void ParticleSystem::SpawnUnseen(Particle& p) {
    // Spawn's draws, one for one and in its order, with only the lifetime kept: the draws that
    // follow (the next particle's, the next burst's) must come out as they would on screen.
    // Danger: a draw added to Spawn must be added here.
    switch (shape) {
        case ParticleShape::Point:
            RandomUnit();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
            RandomUnit();
            SkipDraws(1);  // the radius
            break;
        case ParticleShape::Cone:
            SkipDraws(4);
            break;  // angle, radius, tilt, turn
        case ParticleShape::Circle:
            SkipDraws(2);
            break;  // angle, radius
    }
    SkipDraws(1);  // the speed
    p.age = 0.f;
    p.lifetime = std::max(1e-3f, Range(startLifetime));
    SkipDraws(4);  // size, rotation, spin, colour
}

void ParticleSystem::Spawn() {
    if (alive_ >= static_cast<int>(pool_.size())) return;  // the pool is full: drop, never grow
    Particle& p = pool_[static_cast<size_t>(alive_++)];
    if (!moves_) {
        SpawnUnseen(p);
        return;
    }
    // Danger: SpawnUnseen makes these draws too, one for one; a draw added here goes there.
    Vec3 pos{}, dir = Vec3::Up();
    switch (shape) {
        case ParticleShape::Point:
            dir = RandomUnit();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            dir = RandomUnit();
            if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
            pos = dir * (shapeRadius * std::cbrt(Rand01()));
            break;
        }
        case ParticleShape::Cone: {
            float a = Rand01() * 2.f * Mathf::PI, r = shapeRadius * std::sqrt(Rand01());
            pos = {std::cos(a) * r, 0.f, std::sin(a) * r};
            float tilt = coneAngle * Mathf::Deg2Rad * std::sqrt(Rand01());
            float b = Rand01() * 2.f * Mathf::PI;
            dir = {std::sin(tilt) * std::cos(b), std::cos(tilt), std::sin(tilt) * std::sin(b)};
            break;
        }
        case ParticleShape::Circle: {
            float a = Rand01() * 2.f * Mathf::PI, r = shapeRadius * std::sqrt(Rand01());
            dir = {std::cos(a), 0.f, std::sin(a)};
            pos = dir * r;
            break;
        }
    }
    Vec3 vel = dir * Range(startSpeed);
    if (simulationSpace == ParticleSpace::World) {
        const Transform* t = transform();
        pos = t->TransformPoint(pos);
        vel = t->TransformDirection(vel);
    }
    p.position = pos;
    p.velocity = vel;
    p.age = 0.f;
    p.lifetime = std::max(1e-3f, Range(startLifetime));
    p.size = Range(startSize);
    p.rotation = Range(startRotation);
    p.spin = Range(rotationSpeed);
    p.color = Color4::Lerp(startColor, startColor2, Rand01());
}

void ParticleSystem::Advance(float dt) {
    // Stopped with nothing left alive: nothing below would change (most of a court's effects,
    // most of the time).
    if (dt <= 0.f || (!playing_ && alive_ == 0)) return;
    if (moves_) {
        Vec3 g = gravity * gravityModifier;
        if (simulationSpace == ParticleSpace::Local) g = transform()->InverseTransformDirection(g);
        const float keep = std::max(0.f, 1.f - drag * dt);
        for (int i = 0; i < alive_;) {
            Particle& p = pool_[static_cast<size_t>(i)];
            p.age += dt;
            if (p.age >= p.lifetime) {
                p = pool_[static_cast<size_t>(--alive_)];
                continue;
            }
            p.velocity = (p.velocity + g * dt) * keep;
            p.position += p.velocity * dt;
            p.rotation += p.spin * dt;
            ++i;
        }
    } else {
        // Ages and deaths only, in the same order, so the counts and the end of play match; the
        // last particle fills a gap with the only two values it has.
        // By pointer, the end in a local: the stores to the particles would otherwise make the
        // compiler load the count and the pool again on every turn, and an index costs a multiply
        // (this loop is most of what an unseen system costs).
        Particle* p = pool_.data();
        Particle* end = p + alive_;
        while (p < end) {
            p->age += dt;
            if (p->age >= p->lifetime) {
                --end;
                p->age = end->age;
                p->lifetime = end->lifetime;
                continue;
            }
            ++p;
        }
        alive_ = static_cast<int>(end - pool_.data());
    }
    if (playing_ && emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float from = time_, to = time_ + dt;
        for (;;) {
            float end = std::min(to, cycle);
            for (const ParticleBurst& b : bursts)
                if (b.time >= from && (b.time < end || (end >= cycle && b.time <= cycle))) Emit(b.count);
            if (to < cycle) {
                time_ = to;
                break;
            }
            if (!looping) {
                time_ = cycle;
                emitting_ = false;
                break;
            }
            to -= cycle;
            from = 0.f;
            if (to <= 0.f) {
                time_ = 0.f;
                break;
            }
        }
        emitAccumulator_ += rateOverTime * dt;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
    }
    if (!emitting_ && alive_ == 0) playing_ = false;

    // Bounds for culling and sorting, in world space.
    if (alive_ > 0 && moves_) {
        Vec3 mn = pool_[0].position, mx = mn;
        float big = 0.f;
        for (int i = 0; i < alive_; ++i) {
            const Particle& p = pool_[static_cast<size_t>(i)];
            mn = Vec3::Min(mn, p.position);
            mx = Vec3::Max(mx, p.position);
            big = std::max(big, p.size * (renderMode == ParticleRenderMode::Stretched ? lengthScale : 1.f));
        }
        Vec3 pad{big, big, big};
        boundsMin_ = mn - pad;
        boundsMax_ = mx + pad;
    }
}

Bounds ParticleSystem::worldBounds() const {
    if (alive_ == 0) return {transform()->position(), {}};
    Bounds b = Bounds::FromMinMax(boundsMin_, boundsMax_);
    if (simulationSpace == ParticleSpace::Local) b = b.Transformed(transform()->localToWorldMatrix());
    return b;
}

}  // namespace rr
