// The one-shot effects of the match's moments, each a few emitters under one root that play when
// the root is activated. Timings follow the feel numbers: short, punchy, over well before the
// manager hides them again.
#include "engine/scene/GameObject.h"
#include "game/content/fx/FxPieces.h"
#include "game/content/fx/FxTextures.h"
#include "game/presentation/RealTimeParticle.h"

namespace rr::fxkit {
namespace {

constexpr Color4 kGold = Color4::Hex(0xFFD34D);
constexpr Color4 kTeal = Color4::Hex(0x19C3B3);
constexpr Color4 kWarmWhite = Color4::Hex(0xFFF4D6);

ColorGradient FadeOut(float holdUntil = 0.f) {
    if (holdUntil <= 0.f) return ColorGradient::Fade(Color4::White(), Color4::White().WithAlpha(0));
    return {{0.f, Color4::White()}, {holdUntil, Color4::White()}, {1.f, Color4::White().WithAlpha(0)}};
}

}  // namespace

GameObject* BuildDunkBurst(const char* name, Transform* parent) {
    // Placed over the rim the dunker hangs on (root at rim height, the court toward -z). It plays
    // on the real clock: the high point is where the match slows to a fifth, and the slam must
    // still land as a hit, not drift.
    GameObject* root = GameObject::Create(name, parent);
    Transform* t = root->transform();

    ParticleSystem* flash =
        Emitter("Flash", t, {0, -4, -3}, Blend::Additive, BuiltinTextures::SoftDot(), 2, false);
    flash->bursts = {{0.f, 1}};
    flash->startLifetime = 0.2f;
    flash->startSize = 85.f;
    flash->startColor = kWarmWhite;
    flash->sizeOverLifetime = Curve({{0.f, 0.55f}, {1.f, 1.25f}});
    flash->colorOverLifetime = FadeOut();

    // A ring at rim height, and one on the floor as wide as the slam's reach (players within 100
    // of the dunker are knocked away): the ring's bright line sits at 0.41 of the quad's size.
    ParticleSystem* wave =
        Emitter("Shockwave", t, {0, -2, -3}, Blend::Additive, BuiltinTextures::Ring(), 2, false);
    wave->renderMode = ParticleRenderMode::Horizontal;
    wave->bursts = {{0.f, 1}};
    wave->startLifetime = 0.42f;
    wave->startSize = 130.f;
    wave->startColor = kGold;
    wave->sizeOverLifetime = Curve({{0.f, 0.12f}, {0.35f, 0.75f}, {1.f, 1.f}});
    wave->colorOverLifetime = FadeOut(0.3f);

    ParticleSystem* floor =
        Emitter("FloorWave", t, {0, -49.5f, -3}, Blend::Additive, BuiltinTextures::Ring(), 2, false);
    floor->renderMode = ParticleRenderMode::Horizontal;
    floor->bursts = {{0.f, 1}};
    floor->startLifetime = 0.55f;
    floor->startSize = 245.f;
    floor->startColor = Color4::Hex(0xFFB347).WithAlpha(0.9f);
    floor->sizeOverLifetime = Curve({{0.f, 0.1f}, {0.4f, 0.8f}, {1.f, 1.f}});
    floor->colorOverLifetime = FadeOut(0.35f);

    ParticleSystem* sparks =
        Emitter("Sparks", t, {0, -2, -3}, Blend::Additive, BuiltinTextures::SoftDot(), 48, false);
    sparks->bursts = {{0.f, 44}};
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 4.f;
    sparks->startSpeed = {70.f, 160.f};
    sparks->startLifetime = {0.35f, 0.7f};
    sparks->startSize = {3.5f, 6.f};
    sparks->gravityModifier = 0.55f;
    sparks->drag = 2.5f;
    sparks->renderMode = ParticleRenderMode::Stretched;
    sparks->lengthScale = 2.5f;
    sparks->velocityScale = 0.07f;
    sparks->startColor = kGold;
    sparks->startColor2 = Color4::White();
    sparks->colorOverLifetime = FadeOut(0.5f);

    std::vector<ParticleSystem*> all;
    root->GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* ps : all) ps->SetClock(Clock::Real);
    return root;
}

GameObject* BuildShotBurst(const char* name, Transform* parent) {
    // Placed 2 over the rim's centre: a bright ring round the rim, streaks falling through the
    // net, and confetti stars thrown up.
    GameObject* root = GameObject::Create(name, parent);
    Transform* t = root->transform();

    ParticleSystem* glow =
        Emitter("Glow", t, {0, -2, 0}, Blend::Additive, BuiltinTextures::SoftDot(), 2, false);
    glow->bursts = {{0.f, 1}};
    glow->startLifetime = 0.25f;
    glow->startSize = 42.f;
    glow->startColor = kWarmWhite;
    glow->sizeOverLifetime = Curve({{0.f, 0.6f}, {1.f, 1.2f}});
    glow->colorOverLifetime = FadeOut();

    // Blended, not added: the ring is seen against the white board.
    ParticleSystem* ring = Emitter("RimRing", t, {0, -2, 0}, Blend::Alpha, BuiltinTextures::Ring(), 2, false);
    ring->renderMode = ParticleRenderMode::Horizontal;
    ring->bursts = {{0.f, 1}};
    ring->startLifetime = 0.4f;
    ring->startSize = 40.f;
    ring->startColor = kGold;
    ring->sizeOverLifetime = Curve({{0.f, 0.3f}, {0.5f, 0.85f}, {1.f, 1.f}});
    ring->colorOverLifetime = FadeOut(0.3f);

    ParticleSystem* swish =
        Emitter("Swish", t, {0, -4, 0}, Blend::Additive, BuiltinTextures::SoftDot(), 16, false);
    swish->transform()->SetLocalRotation(Quat::AngleAxis(180.f, {1, 0, 0}));  // the cone points down
    swish->bursts = {{0.f, 12}};
    swish->shape = ParticleShape::Cone;
    swish->shapeRadius = 3.f;
    swish->coneAngle = 12.f;
    swish->startSpeed = {45.f, 85.f};
    swish->startLifetime = {0.22f, 0.34f};
    swish->startSize = {1.2f, 2.f};
    swish->drag = 1.f;
    swish->renderMode = ParticleRenderMode::Stretched;
    swish->lengthScale = 3.f;
    swish->velocityScale = 0.07f;
    swish->startColor = Color4::White();
    swish->colorOverLifetime = FadeOut(0.4f);

    ParticleSystem* confetti = Emitter("Confetti", t, {0, -1, 0}, Blend::Alpha, fxtex::Star(), 32, false);
    confetti->bursts = {{0.f, 26}};
    confetti->shape = ParticleShape::Hemisphere;
    confetti->shapeRadius = 4.f;
    confetti->startSpeed = {45.f, 90.f};
    confetti->startLifetime = {0.7f, 1.05f};
    confetti->startSize = {4.f, 6.f};
    confetti->startRotation = {0.f, 72.f};
    confetti->rotationSpeed = {-320.f, 320.f};
    confetti->gravityModifier = 0.4f;
    confetti->drag = 1.6f;
    confetti->startColor = kGold;
    confetti->startColor2 = kTeal;
    confetti->colorOverLifetime = FadeOut(0.7f);
    return root;
}

GameObject* BuildHitStars(const char* name, Transform* parent) {
    // Placed at the hit point on the floor between the two players: a one-frame flash and the
    // stars at chest height, and a puff of dust at the feet.
    GameObject* root = GameObject::Create(name, parent);
    Transform* t = root->transform();

    ParticleSystem* flash =
        Emitter("Flash", t, {0, 16, 0}, Blend::Additive, BuiltinTextures::SoftDot(), 2, false);
    flash->bursts = {{0.f, 1}};
    flash->startLifetime = 0.06f;
    flash->startSize = 34.f;
    flash->startColor = Color4::White();

    ParticleSystem* stars = Emitter("Stars", t, {0, 20, 0}, Blend::Alpha, fxtex::Star(), 8, false);
    stars->bursts = {{0.f, 7}};
    stars->shape = ParticleShape::Sphere;
    stars->shapeRadius = 2.f;
    stars->startSpeed = {75.f, 110.f};
    stars->startLifetime = {0.22f, 0.3f};
    stars->startSize = {7.f, 10.f};
    stars->startRotation = {0.f, 72.f};
    stars->rotationSpeed = {-260.f, 260.f};
    stars->drag = 5.f;
    stars->startColor = kGold;
    stars->startColor2 = Color4::Hex(0xFF8A1F);
    stars->sizeOverLifetime = Curve({{0.f, 0.55f}, {0.2f, 1.1f}, {1.f, 0.8f}});
    stars->colorOverLifetime = FadeOut(0.7f);

    ParticleSystem* puff =
        Emitter("Puff", t, {0, 1.5f, 0}, Blend::Alpha, BuiltinTextures::SoftDot(), 8, false);
    puff->bursts = {{0.f, 6}};
    puff->shape = ParticleShape::Circle;
    puff->shapeRadius = 3.f;
    puff->startSpeed = {18.f, 32.f};
    puff->startLifetime = {0.35f, 0.45f};
    puff->startSize = {6.f, 9.f};
    puff->drag = 3.f;
    puff->startColor = Color4{0.95f, 0.93f, 0.88f, 0.6f};
    puff->sizeOverLifetime = Curve({{0.f, 0.6f}, {1.f, 1.4f}});
    puff->colorOverLifetime = FadeOut();
    // The players the dunk's high point knocks away are hit in its slow motion: their stars still
    // burst at full speed.
    root->AddComponent<RealTimeParticle>();
    return root;
}

GameObject* BuildSpawnGlow(const char* name, Transform* parent) {
    // Placed just above a court point for the 2.5 s a player stands there after a respawn: a
    // steady disc, rings that open every 0.8 s and motes rising, in the secondary accent. Kept
    // about a player's width: on a software rasteriser the blended floor quads cost by their area
    // (three glows of 42 and 50 across cost 0.6 ms a frame at 720 x 1280).
    GameObject* root = GameObject::Create(name, parent);
    Transform* t = root->transform();

    ParticleSystem* disc = Emitter("Disc", t, {}, Blend::Additive, BuiltinTextures::SoftDot(), 2, true);
    disc->renderMode = ParticleRenderMode::Horizontal;
    disc->duration = 2.5f;
    disc->bursts = {{0.f, 1}};
    disc->startLifetime = 2.6f;
    disc->startSize = 32.f;
    disc->startColor = kTeal.WithAlpha(0.55f);
    disc->sizeOverLifetime = Curve({{0.f, 0.6f}, {0.1f, 1.05f}, {0.3f, 0.95f}, {0.6f, 1.02f}, {1.f, 0.97f}});
    disc->colorOverLifetime = FadeInOut(0.06f, 0.85f);

    ParticleSystem* ring =
        Emitter("Ring", t, {0, 0.1f, 0}, Blend::Additive, BuiltinTextures::Ring(), 3, true);
    ring->renderMode = ParticleRenderMode::Horizontal;
    ring->duration = 0.8f;
    ring->bursts = {{0.f, 1}};
    ring->startLifetime = 0.8f;
    ring->startSize = 44.f;
    ring->startColor = Color4::Hex(0x7FF5EA);
    ring->sizeOverLifetime = Curve({{0.f, 0.4f}, {1.f, 1.f}});
    ring->colorOverLifetime = FadeInOut(0.15f, 0.5f);

    ParticleSystem* motes = Emitter("Motes", t, {}, Blend::Additive, BuiltinTextures::SoftDot(), 24, true);
    motes->shape = ParticleShape::Cone;
    motes->shapeRadius = 11.f;
    motes->coneAngle = 6.f;
    motes->rateOverTime = 16.f;
    motes->startSpeed = {18.f, 32.f};
    motes->startLifetime = {0.7f, 1.1f};
    motes->startSize = {1.8f, 3.f};
    motes->startColor = kTeal;
    motes->startColor2 = Color4::White();
    motes->colorOverLifetime = FadeInOut(0.15f, 0.6f);
    return root;
}

}  // namespace rr::fxkit
