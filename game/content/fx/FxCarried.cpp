// The effects a player carries: parented to the character's root (scaled by 3), each builds its
// emitters under a node in court units. They simulate in world space, so what they leave stays
// where it was dropped while the player runs on: lines stream off behind him, dust stays on the
// floor, the fire's ribbon follows his path.
#include "engine/scene/GameObject.h"
#include "game/content/fx/FxPieces.h"
#include "game/content/fx/FxTextures.h"

namespace rr::fxkit {

GameObject* BuildSpeedLines(const char* name, Transform* parent) {
    // Thin streaks round the body, thrown backward much faster than any player runs, so they
    // always leave him whatever his speed.
    GameObject* root = GameObject::Create(name, parent);
    Transform* units = CourtUnits(root->transform());
    ParticleSystem* lines =
        Emitter("Lines", units, {0, 15, 3}, Blend::Alpha, BuiltinTextures::SoftDot(), 16, true);
    lines->transform()->SetLocalRotation(Quat::FromToRotation(Vec3::Up(), Vec3::Back()));
    lines->shape = ParticleShape::Cone;
    lines->shapeRadius = 10.f;
    lines->coneAngle = 3.f;
    lines->rateOverTime = 45.f;
    lines->startSpeed = {120.f, 160.f};
    lines->startLifetime = {0.12f, 0.18f};
    lines->startSize = {0.8f, 1.2f};
    lines->renderMode = ParticleRenderMode::Stretched;
    lines->lengthScale = 6.f;
    lines->velocityScale = 0.1f;
    lines->startColor = Color4{0.9f, 0.97f, 1.f, 0.85f};
    lines->colorOverLifetime = FadeInOut(0.2f, 0.6f);
    return root;
}

GameObject* BuildRunDust(const char* name, Transform* parent) {
    // Soft puffs kicked up behind the heels that swell and fade where they were dropped.
    GameObject* root = GameObject::Create(name, parent);
    Transform* units = CourtUnits(root->transform());
    ParticleSystem* dust =
        Emitter("Dust", units, {0, 1, -3}, Blend::Alpha, BuiltinTextures::SoftDot(), 16, true);
    dust->shape = ParticleShape::Hemisphere;
    dust->shapeRadius = 3.5f;
    dust->rateOverTime = 18.f;
    dust->startSpeed = {4.f, 10.f};
    dust->startLifetime = {0.5f, 0.85f};
    dust->startSize = {6.f, 10.f};
    dust->gravityModifier = -0.03f;
    dust->drag = 1.f;
    dust->startColor = Color4{0.96f, 0.93f, 0.86f, 0.75f};
    dust->sizeOverLifetime = Curve({{0.f, 0.5f}, {1.f, 1.7f}});
    dust->colorOverLifetime = ColorGradient::Fade(Color4::White(), Color4::White().WithAlpha(0));
    return root;
}

GameObject* BuildSprintFire(const char* name, Transform* parent) {
    // The charge of a player who won a collision: a flame ribbon at the waist along his path,
    // flames licking up round the body and a few embers.
    GameObject* root = GameObject::Create(name, parent);
    Transform* units = CourtUnits(root->transform());

    GameObject* ribbon = GameObject::Create("FireTrail", units);
    ribbon->transform()->SetLocalPosition({0, 13, -1});
    auto* trail = ribbon->AddComponent<TrailRenderer>();
    // Blended, not added, like the flames: added orange over a teal or sand floor turns pale
    // yellow, and the fire must stay orange and red on every court.
    trail->SetSharedMaterial(SharedMaterial(Blend::Alpha, fxtex::Band()));
    trail->SetMaxPoints(48);
    trail->time = 0.5f;
    trail->startWidth = 20.f;
    trail->endWidth = 4.f;
    trail->minVertexDistance = 2.f;
    trail->colorGradient = {{0.f, Color4{1.f, 0.55f, 0.12f, 0.75f}},
                            {0.3f, Color4{0.95f, 0.3f, 0.05f, 0.6f}},
                            {0.65f, Color4{0.8f, 0.12f, 0.03f, 0.35f}},
                            {1.f, Color4{0.6f, 0.04f, 0.02f, 0.f}}};

    // Blended, like the ribbon.
    ParticleSystem* flames =
        Emitter("Flames", units, {0, 12, 0}, Blend::Alpha, BuiltinTextures::SoftDot(), 28, true);
    flames->shape = ParticleShape::Sphere;
    flames->shapeRadius = 5.f;
    flames->rateOverTime = 55.f;
    flames->startSpeed = {4.f, 12.f};
    flames->startLifetime = {0.25f, 0.42f};
    flames->startSize = {10.f, 15.f};
    flames->gravityModifier = -0.6f;
    flames->drag = 1.f;
    flames->sizeOverLifetime = Curve({{0.f, 1.f}, {1.f, 0.25f}});
    flames->colorOverLifetime = {{0.f, Color4{1.f, 0.7f, 0.2f, 0.9f}},
                                 {0.25f, Color4{1.f, 0.5f, 0.1f, 0.85f}},
                                 {0.6f, Color4{0.92f, 0.25f, 0.05f, 0.6f}},
                                 {1.f, Color4{0.6f, 0.08f, 0.03f, 0.f}}};

    ParticleSystem* embers =
        Emitter("Embers", units, {0, 6, 0}, Blend::Additive, BuiltinTextures::SoftDot(), 12, true);
    embers->shape = ParticleShape::Cone;
    embers->shapeRadius = 5.f;
    embers->coneAngle = 20.f;
    embers->rateOverTime = 14.f;
    embers->startSpeed = {25.f, 45.f};
    embers->startLifetime = {0.4f, 0.6f};
    embers->startSize = {1.4f, 2.2f};
    embers->gravityModifier = 0.1f;
    embers->startColor = Color4::Hex(0xFFB347);
    embers->startColor2 = Color4::Hex(0xFFD34D);
    embers->colorOverLifetime = FadeInOut(0.1f, 0.6f);
    return root;
}

}  // namespace rr::fxkit
