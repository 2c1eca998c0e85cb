#include "game/content/scene/MiscTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/court/CourtKit.h"
#include "game/gameplay/Key.h"

namespace rr {
namespace {

using courtkit::FlatPainter;

const Color4 kTeal = Color4::Hex(0x19C3B3);
const Color4 kRed = Color4::Hex(0xF0474C);
const Color4 kGold = Color4::Hex(0xFFD34D);
const Color4 kOrange = Color4::Hex(0xFF8A1F);

Color4 WithAlpha(Color4 c, float a) {
    c.a = a;
    return c;
}

// One floor mark under `parent`: the painter's mesh drawn as a decal.
GameObject* FloorMark(const char* name, Transform* parent, const FlatPainter& p) {
    GameObject* root = GameObject::Create(name, parent);
    courtkit::AddRenderer("Mark", root->transform(), p.Build(name), courtkit::MakeMaterial("Rim/Decal", name));
    return root;
}

// A soft disc: rings of falling alpha, darkest in the middle.
void SoftDisc(FlatPainter& p, float radius, const Color4& c, float y) {
    const int bands = 5;
    for (int i = bands; i > 0; --i) {
        const float r = radius * static_cast<float>(i) / bands;
        const float a = c.a * (1.f - 0.75f * static_cast<float>(i - 1) / bands);
        p.Disc(0, 0, r, 24, y + 0.01f * static_cast<float>(bands - i), WithAlpha(c, a / bands * 1.6f));
    }
}

// The arrow: a chevron pointing along +z from under the player, its tail a soft band.
GameObject* BuildArrow(const char* name, Transform* parent, const Color4& body, const Color4& rim) {
    FlatPainter p;
    const float y = 0.4f;
    // Long enough to show past the player's body from a camera behind and above him.
    p.Polygon({{-11, 28}, {0, 46}, {11, 28}, {4.5f, 28}, {4.5f, 13}, {-4.5f, 13}, {-4.5f, 28}}, y, WithAlpha(rim, 0.9f));
    p.Polygon({{-8, 29.5f}, {0, 42.5f}, {8, 29.5f}, {2.8f, 29.5f}, {2.8f, 14.6f}, {-2.8f, 14.6f}, {-2.8f, 29.5f}},
              y + 0.02f, WithAlpha(body, 0.95f));
    p.Arc(0, 0, 11, 1.6f, 55, 125, 8, y, WithAlpha(body, 0.7f));
    return FloorMark(name, parent, p);
}

GameObject* BuildRing(const char* name, Transform* parent, const Color4& c, bool notched) {
    FlatPainter p;
    const float y = 0.35f;
    if (notched) {
        // Four arcs with gaps, and short ticks outside each gap.
        for (int i = 0; i < 4; ++i) {
            const float a0 = 90.f * static_cast<float>(i) + 12.f;
            p.Arc(0, 0, 10.5f, 2.2f, a0, a0 + 66.f, 10, y, WithAlpha(c, 0.95f));
            const float t = (a0 - 12.f) * Mathf::Deg2Rad;
            p.Line({std::cos(t) * 12.5f, std::sin(t) * 12.5f}, {std::cos(t) * 15.f, std::sin(t) * 15.f}, 1.6f, y,
                   WithAlpha(c, 0.95f));
        }
    } else {
        p.Arc(0, 0, 10.5f, 2.2f, 0, 360, 40, y, WithAlpha(c, 0.95f));
    }
    p.Disc(0, 0, 9.2f, 32, y - 0.02f, WithAlpha(c, 0.18f));
    return FloorMark(name, parent, p);
}

GameObject* BuildShadow(const char* name, Transform* parent, float radius) {
    FlatPainter p;
    SoftDisc(p, radius, Color4(0.03f, 0.04f, 0.08f, 0.55f), 0.2f);
    return FloorMark(name, parent, p);
}

GameObject* BuildBorn(const char* name, Transform* parent, const Color4& c) {
    FlatPainter p;
    const float y = 0.3f;
    p.Arc(0, 0, 9.f, 1.2f, 0, 360, 32, y, WithAlpha(c, 0.85f));
    p.Arc(0, 0, 6.f, 0.8f, 0, 360, 28, y, WithAlpha(c, 0.5f));
    p.Disc(0, 0, 5.6f, 24, y - 0.02f, WithAlpha(c, 0.15f));
    return FloorMark(name, parent, p);
}

// The key: a ring bow, a shaft and two teeth, standing up, over a gold glow on the floor.
GameObject* BuildKey(Transform* parent) {
    GameObject* root = GameObject::Create("keyObj", parent);
    FlatPainter glow;
    SoftDisc(glow, 11.f, WithAlpha(kGold, 0.7f), 0.3f);
    courtkit::AddRenderer("Glow", root->transform(), glow.Build("KeyGlow"), courtkit::MakeMaterial("Rim/Decal", "KeyGlow"));

    MeshBuilder b;
    b.SetColor(kGold);
    b.SetFlat(true);
    b.SetTransform(Mat4::TRS({0, 16, 0}, Quat::Euler(90, 0, 0), {1, 1, 1}));
    b.AddTorus(3.2f, 1.1f, 20, 8);  // the bow, facing along z
    b.SetTransform(Mat4::Translate({0, 8.5f, 0}));
    b.AddCylinder(0.9f, 0.9f, 9.f, 10);
    b.SetTransform(Mat4::Translate({1.6f, 5.5f, 0}));
    b.AddBox({2.4f, 1.4f, 1.2f});
    b.SetTransform(Mat4::Translate({1.6f, 8.f, 0}));
    b.AddBox({1.8f, 1.2f, 1.2f});
    courtkit::AddRenderer("Key", root->transform(), b.BuildShared("Key"), courtkit::MakeMaterial("Rim/Lit", "Key", Color4::White()));

    // Picked up by running through it: a trigger round the key, the height of a player.
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->SetRadius(MiscTemplates::kKeyRadius);
    trigger->SetCenter({0, 10, 0});
    trigger->SetTrigger(true);
    root->AddComponent<Key>();
    return root;
}

// A trail marker of the tutorial: a gold chevron pointing along +z.
GameObject* BuildTutorStep(Transform* parent) {
    FlatPainter p;
    p.Polygon({{-5, -2}, {0, 4}, {5, -2}, {3, -2}, {0, 1.4f}, {-3, -2}}, 0.45f, WithAlpha(kGold, 0.95f));
    return FloorMark("tutorStep", parent, p);
}

// A highlight: a glowing target of rings where the tutorial wants the player, at `at`.
GameObject* BuildTutorFx(const char* name, Transform* parent, const Vec3& at, float radius) {
    FlatPainter p;
    SoftDisc(p, radius, WithAlpha(kGold, 0.55f), 0.3f);
    p.Arc(0, 0, radius, 2.f, 0, 360, 40, 0.5f, WithAlpha(kGold, 0.95f));
    p.Arc(0, 0, radius * 0.6f, 1.4f, 0, 360, 32, 0.5f, WithAlpha(Color4::White(), 0.8f));
    GameObject* o = FloorMark(name, parent, p);
    o->transform()->SetLocalPosition(at);
    return o;
}

}  // namespace

void MiscTemplates::Register() {
    Resources::Register("Misc/tutorStep", [](Transform* p) { return BuildTutorStep(p); });
    // Where to dunk: in front of the basket the player attacks; where to shoot from: the middle
    // of the range, or its left or right side (the one nearer the player).
    Resources::Register("Misc/tutorFx", [](Transform* p) { return BuildTutorFx("tutorFx", p, {0, 0, 440}, 22); });
    Resources::Register("Misc/tutorFx1", [](Transform* p) { return BuildTutorFx("tutorFx1", p, {0, 0, 270}, 16); });
    Resources::Register("Misc/tutorFx2", [](Transform* p) { return BuildTutorFx("tutorFx2", p, {-120, 0, 320}, 16); });
    Resources::Register("Misc/tutorFx3", [](Transform* p) { return BuildTutorFx("tutorFx3", p, {120, 0, 320}, 16); });
    Resources::Register("Misc/playerDir",
                        [](Transform* p) { return BuildArrow("playerDir", p, Color4::White(), kOrange); });
    Resources::Register("Misc/playerDir1",
                        [](Transform* p) { return BuildArrow("playerDir1", p, Color4::Hex(0xB9FFF6), kTeal); });
    Resources::Register("Misc/ballShape0", [](Transform* p) { return BuildRing("ballShape0", p, kTeal, false); });
    Resources::Register("Misc/ballShape1", [](Transform* p) { return BuildRing("ballShape1", p, kRed, true); });
    Resources::Register("Misc/BallShadow", [](Transform* p) { return BuildShadow("BallShadow", p, 0.32f); });
    Resources::Register("Misc/RoleShadow", [](Transform* p) { return BuildShadow("RoleShadow", p, 3.2f); });
    Resources::Register("Misc/keyObj", [](Transform* p) { return BuildKey(p); });
    Resources::Register("Misc/born", [](Transform* p) { return BuildBorn("born", p, Color4::Hex(0xFFE9A8)); });
    Resources::Register("Misc/born1", [](Transform* p) { return BuildBorn("born1", p, Color4::Hex(0x7CFFF0)); });
}

}  // namespace rr
