/*
 * Common parts for the effect builders. Emitters take their material from one cache, so a change
 * to a material shows in every emitter with that blend and texture.
 */
#include <map>
#include <utility>

#include "engine/scene/GameObject.h"
#include "game/content/fx/FxPieces.h"

namespace rr::fxkit {

MaterialPtr SharedMaterial(Blend blend, const TexturePtr& texture) {
    static std::map<std::pair<int, const Texture*>, MaterialPtr> cache;
    // Keyed by the texture's address: an equal copy of a picture would get a material of its own.
    MaterialPtr& m = cache[{static_cast<int>(blend), texture.get()}];
    if (!m) {
        m = std::make_shared<Material>(blend == Blend::Additive ? "Particles/Additive" : "Particles/Alpha",
                                       "Fx " + texture->name());
        m->SetMainTexture(texture);
    }
    return m;
}

ParticleSystem* Emitter(const char* name, Transform* parent, const Vec3& at, Blend blend,
                        const TexturePtr& texture, int maxParticles, bool looping) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetSharedMaterial(SharedMaterial(blend, texture));
    ps->SetMaxParticles(maxParticles);
    ps->looping = looping;
    ps->playOnAwake = true;
    // With a zero rate nothing streams until the builder sets one.
    ps->rateOverTime = 0.f;
    ps->startSpeed = 0.f;
    ps->shape = ParticleShape::Point;
    return ps;
}

Transform* CourtUnits(Transform* effectRoot) {
    GameObject* units = GameObject::Create("CourtUnits", effectRoot);
    // Under a root scaled by 3, an offset of 15 stays 15 units instead of 45.
    constexpr float kUndo = 1.f / 3.f;
    units->transform()->SetLocalScale({kUndo, kUndo, kUndo});
    return units->transform();
}

ColorGradient FadeInOut(float in, float out) {
    // Keep in below out so the keys stay in order.
    return {{0.f, Color4::White().WithAlpha(0)},
            {in, Color4::White()},
            {out, Color4::White()},
            {1.f, Color4::White().WithAlpha(0)}};
}

}  // namespace rr::fxkit
