/*
 * Builds the whole showcase in one call and leaves a component behind that keeps it moving.
 * BuildShowcaseScene resets the render settings, then makes the court, the ten figures, the ball,
 * the effects, the camera and the director, in that order. The effects hang on figures 0 and 1, so
 * the figures must exist first, and the overlay comes after the director because it hands it the
 * root and the bar to drive. In each frame Update moves the ball, the figures and the bar, and
 * LateUpdate refills the draw list. The director keeps a plain pointer to the returned scene,
 * which must therefore outlive it.
 */
#include "game/content/models/ShowcaseScene.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/models/BallModel.h"

namespace rr {
namespace {

// One figure's place and pose. The row number is also the index in ShowcaseScene::players, and
// rows 0, 1 and 3 have fixed parts: the ring, the dust and the two ends of the pass are set for
// them.
struct Spot {
    Vec3 pos;
    float yaw;
    FigurePose pose;
    float phase;
};

// The player's team (blue) brings the ball up toward +z; the red team stands between them and
// the far basket.
const Spot kSpots[10] = {
    {{8, 0, -40}, 0, FigurePose::Dribble, 0.15f},    {{-52, 0, 10}, 10, FigurePose::Run, 0.4f},
    {{62, 0, 40}, -15, FigurePose::Run, 0.8f},       {{-40, 0, 150}, 5, FigurePose::Shoot, 0.f},
    {{70, 0, 230}, -5, FigurePose::Cheer, 0.3f},     {{20, 0, 60}, 185, FigurePose::Defend, 0.f},
    {{-70, 0, 110}, 170, FigurePose::Defend, 0.f},   {{95, 0, 170}, 200, FigurePose::Run, 0.6f},
    {{-10, 0, 300}, 180, FigurePose::Defend, 0.f},   {{-120, 0, 330}, 160, FigurePose::Stand, 0.f},
};

const Color4 kSkins[] = {Color4::Hex(0xF2C9A0), Color4::Hex(0xD9A066), Color4::Hex(0xA86B3C), Color4::Hex(0x6E4326),
                         Color4::Hex(0xE0B48A)};
const Color4 kHair[] = {Color4::Hex(0x2A1A12), Color4::Hex(0x5B3A1E), Color4::Hex(0x111111), Color4::Hex(0xC98E3A),
                        Color4::Hex(0x3B2414)};

// Moves the ball along its arc, runs the runners and refills the overlay, every frame.
class ShowcaseDirector : public Component {
public:
    ShowcaseScene* show = nullptr;
    UIRoot* root = nullptr;
    UISprite* bar = nullptr;

    void Update() override {
        const float t = static_cast<float>(Time::time);
        // A pass from the holder to the shooter under the basket, over and over.
        const float k = std::fmod(t, 1.4f) / 1.4f;
        // The two ends are written by hand to suit rows 0 and 3 of kSpots: the pass starts 6 to
        // the side and 6 in front of the holder at (8, 0, -40), 22 up. Move those rows and these
        // points must move too.
        const Vec3 from{14, 22, -34}, to{-36, 30, 146};
        Vec3 p = Vec3::LerpUnclamped(from, to, k);
        // The sine is 0 at both ends and 1 halfway, so the ball still leaves and arrives at the
        // given points. At t = 0.7, k is 0.5: the straight line gives y = 26 and the lift makes it
        // 81.
        p.y += std::sin(k * Mathf::PI) * 55.f;
        show->ball->transform()->SetPosition(p);
        show->ball->transform()->SetRotation(Quat::Euler(t * 400.f, t * 90.f, 0));
        // Players and kSpots are walked with one index, so there may be no more players than rows.
        // Standing, defending and shooting figures keep the pose they got when the scene was
        // built.
        for (size_t i = 0; i < show->players.size(); ++i)
            if (kSpots[i].pose == FigurePose::Run || kSpots[i].pose == FigurePose::Dribble ||
                kSpots[i].pose == FigurePose::Cheer)
                PoseShowcaseFigure(show->players[i], kSpots[i].pose, kSpots[i].phase + t * 1.4f);
        // Swings the fill between 0.3 (sine at -1) and 0.7 (sine at 1). There is no bar when the
        // overlay was built without atlases.
        if (bar) bar->fillAmount = 0.3f + 0.4f * (0.5f + 0.5f * std::sin(t * 2.f));
    }
    // The list is built here and not in Update, so that it takes in the bar's fill of the same
    // frame.
    void LateUpdate() override {
        if (root) root->BuildDrawList(show->overlay);
    }
};

// Makes one particle object with a material of its own. With a parent, `at` is an offset that
// follows and turns with it; with null it is a place in the world, as for the sparks at the rim.
ParticleSystem* Effect(const char* name, Transform* parent, const Vec3& at, const char* shader, const TexturePtr& tex) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    auto mat = std::make_shared<Material>(shader, name);
    mat->SetMainTexture(tex);
    ps->SetSharedMaterial(mat);
    return ps;
}

void BuildEffects(ShowcaseScene& s) {
    Transform* holder = s.players[0].root->transform();
    // A glow ring on the floor under the user's player.
    ParticleSystem* ring = Effect("SpawnGlow", holder, {0, 0.3f, 0}, "Particles/Alpha", BuiltinTextures::Ring());
    // The ring lies flat, and the 0.3 lift in its position keeps it just above the floor plane.
    ring->renderMode = ParticleRenderMode::Horizontal;
    ring->shape = ParticleShape::Point;
    ring->startSpeed = 0.f;
    ring->startLifetime = 1.2f;
    ring->startSize = 26.f;
    // At 2.5 a second and a life of 1.2 seconds, about three rings are alive at once, so a new one
    // swells while the older ones fade.
    ring->rateOverTime = 2.5f;
    ring->simulationSpace = ParticleSpace::Local;
    ring->startColor = Color4::Hex(0x19C3B3);
    ring->sizeOverLifetime = Curve({{0.f, 0.6f}, {1.f, 1.15f}});
    // Alpha rises from 0 to full in the first fifth of the life (0.24 s) and falls back to 0 at
    // its end, so no ring pops in or out.
    ring->colorOverLifetime = {{0.f, Color4::White().WithAlpha(0)}, {0.2f, Color4::White()}, {1.f, Color4::White().WithAlpha(0)}};
    // Runs the effect ahead by one full lifetime, so that even the first picture shows rings at
    // different ages.
    ring->Simulate(1.2f, false, true);

    // Dust puffs at the runner's heels.
    ParticleSystem* dust = Effect("Dust", s.players[1].root->transform(), {0, 1.f, -3.f}, "Particles/Alpha", BuiltinTextures::SoftDot());
    dust->shape = ParticleShape::Hemisphere;
    dust->shapeRadius = 3.f;
    dust->startSpeed = {4.f, 9.f};
    dust->startLifetime = {0.5f, 0.9f};
    dust->startSize = {4.f, 7.f};
    dust->rateOverTime = 14.f;
    // A negative factor turns gravity round: the dust drifts slowly upward.
    dust->gravityModifier = -0.02f;
    dust->startColor = Color4::Hex(0xF3E6D0).WithAlpha(0.75f);
    dust->sizeOverLifetime = Curve({{0.f, 0.5f}, {1.f, 1.6f}});
    dust->colorOverLifetime = ColorGradient::Fade(Color4::White(), Color4::White().WithAlpha(0));
    // One second is longer than the longest puff's 0.9, so the cloud starts out at its steady
    // density.
    dust->Simulate(1.f, false, true);

    // Sparkles round the far rim (the swish burst).
    ParticleSystem* sparks = Effect("Sparks", nullptr, {0, CourtMetrics::RimHeight, CourtMetrics::BasketZ},
                                    "Particles/Additive", BuiltinTextures::Spark());
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 6.f;
    sparks->startSpeed = {10.f, 30.f};
    sparks->startLifetime = {0.6f, 1.1f};
    sparks->startSize = {4.f, 8.f};
    sparks->startRotation = {0.f, 90.f};
    sparks->rateOverTime = 20.f;
    sparks->gravityModifier = 0.15f;
    sparks->drag = 1.5f;
    sparks->startColor = Color4::Hex(0xFFD34D);
    sparks->startColor2 = Color4::Hex(0xFFFFFF);
    sparks->colorOverLifetime = ColorGradient::Fade(Color4::White(), Color4::White().WithAlpha(0));
    sparks->Simulate(1.f, false, true);
}

// Without atlases this leaves s.ui and the director's root and bar null, and the director checks
// for both before using them.
void BuildOverlay(ShowcaseScene& s, const AtlasRegistry* atlases, ShowcaseDirector* director) {
    if (!atlases) return;
    UISprite::SetAtlases(atlases);
    s.ui = GameObject::Create("ShowcaseUI");
    UIRoot* root = s.ui->AddComponent<UIRoot>();
    director->root = root;
    const UIRoot::LayoutSize L = root->layout();
    // Positions count from the middle of the layout with y upward. With a height of 1280, top is
    // 640 and the score panel's centre lies at 548; anchoring to the edges keeps the margins on
    // screens of other heights.
    const float top = L.height * 0.5f, bottom = -L.height * 0.5f;
    Transform* rt = s.ui->transform();

    auto sprite = [&](const char* name, const std::string& spriteName, float x, float y, float w, float h, int depth,
                      UISprite::Type type = UISprite::Type::Simple) {
        GameObject* go = GameObject::Create(name, rt);
        go->transform()->SetLocalPosition({x, y, 0});
        auto* sp = go->AddComponent<UISprite>();
        sp->SetSpriteName(spriteName);
        sp->type = type;
        sp->SetSize(w, h);
        sp->depth = depth;
        return sp;
    };
    auto label = [&](const char* name, const char* text, float x, float y, int size, int depth, Color4 c) {
        // Without a font only the texts are left out; the sprites are still made.
        if (!FontLibrary::Ready()) return;
        GameObject* go = GameObject::Create(name, rt);
        go->transform()->SetLocalPosition({x, y, 0});
        auto* l = go->AddComponent<UILabel>();
        l->fontSize = size;
        l->color = c;
        l->depth = depth;
        l->SetText(text);
    };

    // Score panel: both teams' flags and scores round the clock.
    sprite("ScorePanel", "ui_panel", 0, top - 92, 560, 124, 0, UISprite::Type::Sliced);
    sprite("FlagA", "UI_flag_3", -206, top - 92, 78, 52, 1);
    sprite("FlagB", "UI_flag_7", 206, top - 92, 78, 52, 1);
    label("ScoreA", "12", -110, top - 92, 56, 2, Color4::White());
    label("ScoreB", "10", 110, top - 92, 56, 2, Color4::White());
    label("Clock", "0:42", 0, top - 80, 44, 2, Color4::Hex(0xFFD34D));
    label("Vs", "LEAGUE", 0, top - 122, 22, 2, Color4::Hex(0x9FB6E0));
    // The player's tier badge, top left.
    sprite("Badge", "huangjinduanwei", -300, top - 210, 96, 96, 1);
    // A power bar and a button at the bottom.
    sprite("BarBack", "ui_bar_back", 0, bottom + 250, 420, 40, 1, UISprite::Type::Sliced);
    // The fill is 16 narrower and 12 lower than its back, which leaves a rim of 8 at the ends and
    // 6 above and below. It is kept for the director to animate.
    director->bar = sprite("BarFill", "ui_bar_fill", 0, bottom + 250, 404, 28, 2, UISprite::Type::Filled);
    sprite("Button", "ui_btn_orange", 0, bottom + 150, 300, 108, 1, UISprite::Type::Sliced);
    label("ButtonText", "SHOOT", 0, bottom + 154, 44, 3, Color4::White());
}

}  // namespace

std::unique_ptr<ShowcaseScene> BuildShowcaseScene(const AtlasRegistry* atlases) {
    auto s = std::make_unique<ShowcaseScene>();

    RenderSettings& rs = RenderSettings::Current();
    // The settings are shared, so they go back to their defaults here; otherwise values left by an
    // earlier scene would change the picture.
    rs = RenderSettings{};

    CourtStyle style;
    s->court = BuildCourt(style);
    SetCourtZoneColors(s->court, kShowcaseTeamA, kShowcaseTeamB);

    for (int i = 0; i < 10; ++i) {
        FigureStyle fs;
        const bool home = i < 5;
        fs.jersey = home ? kShowcaseTeamA : kShowcaseTeamB;
        fs.shorts = Color4::Lerp(fs.jersey, Color4::Black(), 0.25f);
        fs.soles = home ? Color4::Hex(0xFFD34D) : Color4::Hex(0x1B2A4A);
        // Steps of 3 and 2 through five colours reach each one once per team: skins run 0, 3, 1,
        // 4, 2 and hair 1, 3, 0, 2, 4. Figures i and i + 5 look alike but for their team colours.
        // Both tables must keep five entries.
        fs.skin = kSkins[(i * 3) % 5];
        fs.hair = kHair[(i * 2 + 1) % 5];
        fs.scale = (i == 3 || i == 8) ? 1.1f : 1.f;
        FigureParts f = BuildShowcaseFigure(fs);
        const Spot& sp = kSpots[i];
        // Both teams count from 1: index 0 is "Player 1" and index 5 is "Enemy 1".
        f.root->SetName(home ? "Player " + std::to_string(i + 1) : "Enemy " + std::to_string(i - 4));
        f.root->transform()->SetPosition(sp.pos);
        f.root->transform()->SetRotation(Quat::Euler(0, sp.yaw, 0));
        PoseShowcaseFigure(f, sp.pose, sp.phase);
        auto* blob = f.root->AddComponent<BlobShadow>();
        blob->size = 17.f * fs.scale;
        blob->opacity = 0.55f;
        // Pushed in index order, which keeps players[i] in step with kSpots[i].
        s->players.push_back(f);
    }

    // The ball gets no position here; the director's first Update puts it on its arc.
    s->ball = BuildBallModel();
    auto* trail = s->ball->AddComponent<TrailRenderer>();
    auto trailMat = std::make_shared<Material>("Particles/Alpha", "BallTrail");
    trailMat->SetMainTexture(BuiltinTextures::White());
    trail->SetSharedMaterial(trailMat);
    // A quarter of the 1.4-second pass, so the tail covers only the latest part of the arc.
    trail->time = 0.35f;
    trail->startWidth = 6.f;
    trail->endWidth = 0.5f;
    trail->minVertexDistance = 2.f;
    trail->colorGradient = {{0.f, Color4::Hex(0xFFE08A).WithAlpha(0.9f)}, {1.f, Color4::Hex(0xFF6A1A).WithAlpha(0.f)}};
    auto* ballShadow = s->ball->AddComponent<BlobShadow>();
    ballShadow->size = 8.f;
    ballShadow->fadeHeight = 120.f;

    // Reads players[0] and players[1], so it has to follow the loop above.
    BuildEffects(*s);

    GameObject* camObj = GameObject::Create("BroadcastCamera");
    camObj->transform()->SetPosition({0, 128, -250});
    camObj->transform()->LookAt({0, 6, 110});
    s->camera = camObj->AddComponent<Camera>();
    s->camera->fieldOfView = 50.f;
    s->camera->nearClipPlane = 5.f;
    s->camera->farClipPlane = 3000.f;
    s->camera->backgroundColor = Color4::Hex(0x101A30);
    s->camera->SetAsMain();

    auto* director = GameObject::Create("ShowcaseDirector")->AddComponent<ShowcaseDirector>();
    // The scene lives on the heap, so this pointer stays good when the unique_ptr is moved to the
    // caller.
    director->show = s.get();
    BuildOverlay(*s, atlases, director);

    // Probes: an open patch of floor between the players, and the chest of the user's player.
    s->probes.push_back({"court", {-32, 0, -90}, style.floorLight});
    // Taken after posing, from where the spine bone is now. It is a fixed point and does not
    // follow the dribble that the director plays later.
    s->probes.push_back({"jersey", s->players[0].bone(FigureBone::Spine)->position() + Vec3{0, 4.f, 0}, kShowcaseTeamA});
    return s;
}

}  // namespace rr
