#pragma once
// Building blocks of the effect templates: an emitter object with its pool and shared material,
// and the two families of effects, one file each (the one-shot bursts of the match's moments, and
// the effects a running player carries).
//
// Sizes and speeds are court units (a player is 30 tall, the rim 48 up). Particles and ribbons
// take sizes in world units whatever their object's scale, but emission shapes and offsets follow
// the transform: effects carried by a character (whose root is scaled by 3) build their emitters
// under a node that undoes that scale, so every number here means the same on the court.
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace rr {

class GameObject;
class Transform;

namespace fxkit {

enum class Blend { Alpha, Additive };

// One material per blend and picture, shared by every instance of every effect.
MaterialPtr SharedMaterial(Blend blend, const TexturePtr& texture);

// A child emitter at `at` that plays when its object is activated. One-shot unless `looping`.
ParticleSystem* Emitter(const char* name, Transform* parent, const Vec3& at, Blend blend,
                        const TexturePtr& texture, int maxParticles, bool looping);

// A node under a character's root that cancels the display scale (3), for carried effects.
Transform* CourtUnits(Transform* effectRoot);

// A colour-over-life that fades in until `in` and out after `out` (fractions of the lifetime).
ColorGradient FadeInOut(float in, float out);

// The dunk's slam over the rim, the swish burst at the hoop, the hit stars of a knock-down and
// the spawn glow on a court point.
GameObject* BuildDunkBurst(const char* name, Transform* parent);
GameObject* BuildShotBurst(const char* name, Transform* parent);
GameObject* BuildHitStars(const char* name, Transform* parent);
GameObject* BuildSpawnGlow(const char* name, Transform* parent);

// Carried by a player: speed lines while sprinting, dust at the feet while running, the fire of
// a won charge.
GameObject* BuildSpeedLines(const char* name, Transform* parent);
GameObject* BuildRunDust(const char* name, Transform* parent);
GameObject* BuildSprintFire(const char* name, Transform* parent);

}  // namespace fxkit
}  // namespace rr
