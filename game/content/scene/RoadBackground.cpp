#include "game/content/scene/RoadBackground.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/content/court/CourtKit.h"
#include "game/content/fx/FxPieces.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/GenMark.h"
#include "game/presentation/MySky.h"
#include "game/presentation/RoadMarkPoint.h"
#include "game/presentation/ShowModelNew.h"
#include "game/presentation/UVAnimtion.h"

namespace rr {

using namespace courtkit;

namespace road {

float PathX(float z) { return kBend * std::sin(2.f * Mathf::PI * z / kSegmentLength); }

Vec3 Mark(int slot) {
    const float z = kSlotLength * (static_cast<float>(slot) + 0.5f);
    return {PathX(z), 0, z};
}

}  // namespace road

namespace {

using road::kSegmentLength;
using road::kSlotLength;
using road::PathX;

// The park's palette.
constexpr Color4 kLawn = Color4::Hex(0x74C653);  // the clear colour and the fog's
constexpr Color4 kTuft = Color4::Hex(0x5DB044);
constexpr Color4 kPaving = Color4::Hex(0xEBDDB5);
constexpr Color4 kPavingEdge = Color4::Hex(0xCDB98A);
constexpr Color4 kSand = Color4::Hex(0xE3CF96);
constexpr Color4 kWater = Color4::Hex(0x3FA7E0);
constexpr Color4 kTodo = Color4::Hex(0xFFC53D);  // the way still to walk: gold dashes
constexpr Color4 kDone = Color4::Hex(0x2E8BFF);  // the way walked: a solid blue band

// Where the river runs beside the path (segment-local x), and how wide the grass reaches.
constexpr float kRiverX0 = 14.5f, kRiverX1 = 24.f;
// Fog per vertex: the ground is cut into cells small enough for it to read smoothly.
constexpr float kCell = 4.75f;

float Hash01(int a, int b, int seed) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 static_cast<uint32_t>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffff) / 16777216.f;
}

// --- the ground ------------------------------------------------------------------------------------

// A band of `width` along the path's centre line from z0 to z1 (segment-local), offset sideways
// by `side`, at height y, in `steps` pieces that share their edges (no slivers open on the bends).
void Band(FlatPainter& p, float z0, float z1, float width, float y, const Color4& c, int steps,
          Vec2 origin = {}, float side = 0.f) {
    auto edge = [&](float z, float off) {
        const float dz = 0.05f;
        const Vec2 t = Vec2{PathX(z + dz) - PathX(z - dz), 2 * dz}.Normalized();
        const Vec2 n{t.y, -t.x};
        const Vec2 at = Vec2{PathX(z), z} + n * (side + off) - origin;
        return Vec3{at.x, y, at.y};
    };
    for (int s = 0; s < steps; ++s) {
        const float za = z0 + (z1 - z0) * static_cast<float>(s) / static_cast<float>(steps);
        const float zb = z0 + (z1 - z0) * static_cast<float>(s + 1) / static_cast<float>(steps);
        p.Quad(edge(za, -width / 2), edge(za, width / 2), edge(zb, width / 2), edge(zb, -width / 2), c);
    }
}

// The lawn is the cameras' clear colour, not a mesh: the ready views look down at the park from
// close by and never see the horizon, so the lawn fills everything the road's things leave, and a
// software rasteriser is spared a layer over the whole screen. The fog fades into the same colour.
// Drawn here: the river's sandy banks and, with `path`, the paved band with its kerbs, each pixel
// once (in cells, for the per-vertex fog).
void PaintPath(FlatPainter& p, float z0, float z1, int steps) {
    Band(p, z0, z1, 3.6f, 0.02f, kPaving, steps);
    for (float side : {-2.f, 2.f}) Band(p, z0, z1, 0.4f, 0.02f, kPavingEdge, steps, {}, side);
}

void PaintGround(FlatPainter& p, float z0, float z1, bool path) {
    const int rows = static_cast<int>(std::round((z1 - z0) / kCell));
    for (int r = 0; r < rows; ++r) {
        const float za = z0 + kCell * static_cast<float>(r), zb = za + kCell;
        for (float x : {kRiverX0 - 1.f, kRiverX1}) p.Rect(x, za, x + 1.f, zb, 0.01f, kSand);
    }
    if (!path) return;
    PaintPath(p, z0, z1, static_cast<int>((z1 - z0) / 0.95f));
}

// The river: its own mesh so that its waves can slide (MySky, in real time).
MeshPtr RiverMesh(float z0, float z1) {
    FlatPainter p;
    const int rows = static_cast<int>(std::round((z1 - z0) / kCell));
    for (int r = 0; r < rows; ++r) {
        const float za = z0 + kCell * static_cast<float>(r);
        p.Rect(kRiverX0, za, (kRiverX0 + kRiverX1) / 2, za + kCell, -0.05f, Color4::White());
        p.Rect((kRiverX0 + kRiverX1) / 2, za, kRiverX1, za + kCell, -0.05f, Color4::White());
    }
    return p.Build("River");
}

// --- the park's things -----------------------------------------------------------------------------

void Put(MeshBuilder& b, const Vec3& at, const Quat& q, const Color4& c) {
    b.SetColor(c);
    b.SetTransform(Mat4::TRS(at, q, {1, 1, 1}));
}

void Tree(MeshBuilder& b, const Vec3& foot, float h, float tint) {
    Put(b, foot + Vec3{0, h * 0.22f, 0}, Quat::Identity(), Color4::Hex(0x8A5A34));
    b.AddCylinder(0.32f, 0.26f, h * 0.44f, 5, false);
    const Color4 leaf = Color4::Lerp(Color4::Hex(0x2F9A4A), Color4::Hex(0x58BE52), tint);
    Put(b, foot + Vec3{0, h * 0.66f, 0}, Quat::Euler(tint * 30.f, tint * 90.f, 0), leaf);
    b.AddIcoSphere(h * 0.33f, 0);
}

void Bush(MeshBuilder& b, const Vec3& at, float r, float tint) {
    Put(b, at + Vec3{0, r * 0.55f, 0}, Quat::Euler(0, tint * 120.f, 0),
        Color4::Lerp(Color4::Hex(0x3FA54C), Color4::Hex(0x77C95A), tint));
    b.AddIcoSphere(r, 0);
}

void Lamp(MeshBuilder& lit, MeshBuilder& glow, const Vec3& foot) {
    Put(lit, foot + Vec3{0, 1.9f, 0}, Quat::Identity(), Color4::Hex(0x2A3550));
    lit.AddCylinder(0.12f, 0.1f, 3.8f, 5, false);
    Put(lit, foot + Vec3{0, 0.15f, 0}, Quat::Identity(), Color4::Hex(0x2A3550));
    lit.AddCylinder(0.32f, 0.32f, 0.3f, 6, true);
    Put(glow, foot + Vec3{0, 4.05f, 0}, Quat::Identity(), Color4::Hex(0xFFF1B8));
    glow.AddIcoSphere(0.42f, 0);
}

void Bench(MeshBuilder& b, const Vec3& at, float yaw) {
    const Quat q = Quat::Euler(0, yaw, 0);
    auto part = [&](const Vec3& local, const Vec3& size, const Color4& c) {
        Put(b, at + q * local, q, c);
        b.AddBox(size);
    };
    part({0, 0.55f, 0}, {2.4f, 0.14f, 0.7f}, Color4::Hex(0xC9823F));
    part({0, 1.0f, 0.32f}, {2.4f, 0.5f, 0.1f}, Color4::Hex(0xB8733A));
    for (float x : {-1.f, 1.f}) part({x, 0.27f, 0}, {0.12f, 0.55f, 0.6f}, Color4::Hex(0x2A3550));
}

// A small park hoop: the road leads from court to court.
void Hoop(MeshBuilder& b, const Vec3& foot, float yaw) {
    const Quat q = Quat::Euler(0, yaw, 0);
    Put(b, foot + Vec3{0, 2.2f, 0}, q, Color4::Hex(0x2A3550));
    b.AddCylinder(0.16f, 0.16f, 4.4f, 6, false);
    Put(b, foot + q * Vec3{0, 4.5f, 0.3f}, q, Color4::Hex(0xF4F7FB));
    b.AddBox({2.f, 1.3f, 0.12f});
    Put(b, foot + q * Vec3{0, 4.05f, 0.75f}, q, Color4::Hex(0xFF5A1A));
    b.AddTorus(0.42f, 0.06f, 10, 4);
}

void Rock(MeshBuilder& b, const Vec3& at, float r, float tint) {
    Put(b, at, Quat::Euler(tint * 40.f, tint * 200.f, 0),
        Color4::Lerp(Color4::Hex(0x9AA3AE), Color4::Hex(0xC2C8CF), tint));
    b.AddIcoSphere(r, 0);
}

// The things of segment `seed`: trees on the far side of the lawn and beyond the river, bushes and
// lamps along the path, a bench or a hoop now and then. Nothing stands on the path or in the
// water, and nothing tall stands close to the path (the nodes' labels float above it).
void PaintThings(MeshBuilder& lit, MeshBuilder& glow, int seed) {
    for (int k = 0; k < 12; ++k) {
        const float z = kSegmentLength * (static_cast<float>(k) + Hash01(k, 1, seed)) / 12.f;
        if (k % 4 != 3)
            Tree(lit, {-15.f - 18.f * Hash01(k, 2, seed), 0, z}, 5.f + 3.5f * Hash01(k, 3, seed),
                 Hash01(k, 4, seed));
        if (k % 3 == 0)
            Tree(lit, {kRiverX1 + 4.f + 8.f * Hash01(k, 5, seed), 0, z + 2.f},
                 5.5f + 3.f * Hash01(k, 6, seed), Hash01(k, 7, seed));
        if (k % 3 == 2) continue;
        const float side = Hash01(k, 8, seed) < 0.5f ? -1.f : 1.f;
        const float bz = z + 1.3f;
        Bush(lit, {PathX(bz) + side * (4.2f + 1.5f * Hash01(k, 9, seed)), 0, bz},
             0.6f + 0.4f * Hash01(k, 10, seed), Hash01(k, 11, seed));
        if (k % 2) continue;
        Rock(lit, {kRiverX0 - 0.8f + 0.6f * Hash01(k, 12, seed), 0.1f, z + 3.f},
             0.35f + 0.3f * Hash01(k, 13, seed), Hash01(k, 14, seed));
    }
    // Tufts of longer grass about the lawn: it has no mesh of its own (the clear colour).
    for (int k = 0; k < 16; ++k) {
        const float z = kSegmentLength * Hash01(k, 30, seed);
        float x = -30.f + 60.f * Hash01(k, 31, seed);
        if (std::fabs(x - PathX(z)) < 3.2f) x += x > PathX(z) ? 3.5f : -3.5f;
        if (x > kRiverX0 - 1.5f && x < kRiverX1 + 1.5f) continue;
        Put(lit, {x, 0, z}, Quat::Euler(0, 360.f * Hash01(k, 32, seed), 0), kTuft);
        const float r = 0.5f + 0.7f * Hash01(k, 33, seed);
        lit.AddCylinder(r, r * 0.55f, 0.25f, 5, false);
    }
    // Lamps on the outside of the bends, two a segment.
    for (float z : {kSegmentLength * 0.25f, kSegmentLength * 0.75f}) {
        const float x = PathX(z);
        Lamp(lit, glow, {x + (x > 0 ? 4.f : -4.f), 0, z});
    }
    const float extra = kSegmentLength * (0.4f + 0.2f * Hash01(seed, 20, 3));
    if (seed % 2 == 0) {
        Bench(lit, {PathX(extra) - 5.2f, 0, extra}, 90.f);
    } else {
        Hoop(lit, {-9.5f, 0, extra}, 90.f);
        Bench(lit, {PathX(extra + 14.f) + 5.4f, 0, extra + 14.f}, -90.f);
    }
}

// Waves on the water: light crests on the river's blue, repeated along it.
TexturePtr RiverTexture() {
    static TexturePtr t = WaveTexture(kWater, Color4::Hex(0xBFE9FF));
    return t;
}

// The water is solid (its waves and its material are opaque), but it is drawn with the
// see-through lit program the glow of the current node uses: the same pixels, and the start
// screen's first frame has one program fewer to build (a software driver builds each at its
// first draw). Drawn first of the see-through things, under all of them: it writes no depth,
// so anything see-through drawn before it would be painted over.
MaterialPtr RiverMaterial(const char* name) {
    MaterialPtr m = MakeMaterial("Rim/Transparent", name);
    m->SetRenderQueue(RenderQueue::Transparent - 20);
    m->SetMainTexture(RiverTexture());
    m->SetTextureScale("_MainTex", {8.f, 8.f});
    return m;
}

MaterialPtr Shared(const char* shader, const char* name) { return MakeMaterial(shader, name); }

// --- the path pieces ---------------------------------------------------------------------------------

// The piece from node `slot` to the next one (the next segment's first for the last slot),
// relative to its own object at the middle of the stretch. Under the nodes' stones from centre to
// centre, so only the part between two stones shows.
MeshPtr PieceMesh(int slot, bool done) {
    const Vec3 a = road::Mark(slot);
    const Vec3 b = {PathX(a.z + kSlotLength), 0, a.z + kSlotLength};
    const Vec3 mid = (a + b) * 0.5f;
    FlatPainter p;
    auto at = [&](float t) {
        const float z = a.z + (b.z - a.z) * t;
        return Vec2{PathX(z) - mid.x, z - mid.z};
    };
    if (done) {
        Band(p, a.z, b.z, 0.95f, 0, kDone, 6, {mid.x, mid.z});
    } else {
        // Three dashes between the stones.
        for (float t : {0.3f, 0.5f, 0.7f}) p.Line(at(t - 0.055f), at(t + 0.055f), 0.7f, 0, kTodo);
    }
    return p.Build(done ? "PathDone" : "PathTodo");
}

// --- the start gate and the square before the road ------------------------------------------------

GameObject* BuildStart(Transform* segment) {
    GameObject* start = AddChild("Start", segment);
    constexpr float kSquareZ = -7.5f, kSquareR = 6.8f;
    FlatPainter ground;
    // Grass behind the first node, and the round paved square with a fountain the road sets out
    // from; the path's own band starts at the segment, at the square's edge.
    PaintGround(ground, -kSegmentLength, 0.f, false);
    ground.Disc(0, kSquareZ, kSquareR + 0.6f, 28, 0.015f, kPavingEdge);
    ground.Disc(0, kSquareZ, kSquareR, 28, 0.025f, kPaving);
    PaintPath(ground, -1.2f, 0.f, 2);
    if (MeshRenderer* river = AddRenderer("River", start->transform(), RiverMesh(-kSegmentLength, 0.f),
                                          RiverMaterial("StartRiver"))) {
        auto* sky = river->gameObject()->AddComponent<MySky>();
        sky->uvDirection = UVDirection::Y;
        sky->ySpeed = -0.05f;
    }

    MeshBuilder b, glow;
    b.SetFlat(true);
    glow.SetFlat(true);
    b.SetColor(Color4::White());
    b.SetTransform(Mat4::Translate({}));
    b.AddMesh(*ground.Build("StartSquare"));
    // The fountain in the middle of the square.
    Put(b, {0, 0.3f, kSquareZ}, Quat::Identity(), Color4::Hex(0xC9C2B2));
    b.AddCylinder(2.4f, 2.4f, 0.6f, 14, true);
    Put(b, {0, 0.62f, kSquareZ}, Quat::Identity(), Color4::Hex(0x56B8EA));
    b.AddRing(0, 2.05f, 14);
    Put(b, {0, 1.2f, kSquareZ}, Quat::Identity(), Color4::Hex(0xC9C2B2));
    b.AddCylinder(0.35f, 0.28f, 1.4f, 8, true);
    Put(b, {0, 2.f, kSquareZ}, Quat::Identity(), Color4::Hex(0x8FD3F4));
    b.AddIcoSphere(0.45f, 0);
    // Benches round it, lamps at the gate, trees and bushes about the lawn.
    for (float a : {150.f, 210.f, 270.f}) {
        const float r = kSquareR - 0.9f, t = a * Mathf::Deg2Rad;
        Bench(b, {r * std::cos(t), 0, kSquareZ + r * std::sin(t)}, 90.f - a);
    }
    for (float side : {-1.f, 1.f}) Lamp(b, glow, {side * 4.2f, 0, -1.6f});
    for (int k = 0; k < 9; ++k) {
        const float z = -14.f - 4.f * static_cast<float>(k);
        Tree(b, {-11.f - 8.f * Hash01(k, 1, 99), 0, z}, 5.f + 3.f * Hash01(k, 2, 99), Hash01(k, 3, 99));
        Bush(b, {5.f + 7.f * Hash01(k, 4, 99), 0, z + 1.5f}, 0.7f, Hash01(k, 5, 99));
    }

    // The gate over the path just before the first node: two posts, a chequered banner, flags.
    const float z = -0.6f, cx = PathX(z);
    for (float side : {-1.f, 1.f}) {
        Put(b, {cx + side * 2.6f, 2.3f, z}, Quat::Identity(), Color4::Hex(0xF4F7FB));
        b.AddCylinder(0.22f, 0.22f, 4.6f, 6, true);
        Put(b, {cx + side * 2.6f, 5.1f, z}, Quat::Identity(), Color4::Hex(0xFF8A1F));
        b.AddBox({0.05f, 0.9f, 0.7f});
    }
    constexpr int kChecks = 10;
    for (int i = 0; i < kChecks; ++i)
        for (int row = 0; row < 2; ++row) {
            Put(b,
                {cx - 2.4f + 4.8f * (static_cast<float>(i) + 0.5f) / kChecks,
                 3.85f + 0.42f * static_cast<float>(row), z},
                Quat::Identity(), (i + row) % 2 ? Color4::Hex(0x1B2A4A) : Color4::White());
            b.AddBox({4.8f / kChecks, 0.42f, 0.12f});
        }
    AddRenderer("Things", start->transform(), b.BuildShared("StartThings"), Shared("Rim/Lit", "StartThings"));
    AddRenderer("Lights", start->transform(), glow.BuildShared("StartLights"),
                Shared("Unlit/Texture", "StartLights"));
    return start;
}

// --- the glow of the current node ------------------------------------------------------------------

// Bright bands on transparent, repeated up the light column: scrolled, they rise.
TexturePtr BandTexture() {
    Image img(8, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 8; ++x) {
            const float v = static_cast<float>(y) / 64.f;
            const float band = 0.5f + 0.5f * std::cos(v * 2.f * Mathf::PI * 2.f);
            uint8_t* p = img.At(x, y);
            p[0] = 255, p[1] = 236, p[2] = 150;
            p[3] = static_cast<uint8_t>(255.f * (0.25f + 0.75f * band * band));
        }
    return Texture::FromImage("RoadGlowBands", img, TextureFilter::Bilinear, TextureWrap::Repeat);
}

GameObject* BuildGlow(Transform* parent) {
    using namespace fxkit;
    GameObject* glow = GameObject::Create("RoadGlow", parent);
    Transform* t = glow->transform();

    // The column: an open tube, strong at the stone and fading upward (vertex alpha), whose bands
    // slide up in game time.
    MeshBuilder b;
    b.SetColor(Color4::White());
    b.SetTransform(Mat4::Translate({0, 2.2f, 0}));
    b.AddCylinder(1.45f, 1.25f, 4.4f, 16, false);
    Mesh m = b.Build("RoadGlowColumn");
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const float h = std::clamp(m.positions[i].y / 4.4f, 0.f, 1.f);
        m.colors.resize(m.positions.size(), Color4::White());
        m.colors[i] = Color4{1, 0.95f, 0.7f, 0.75f * (1.f - h) * (1.f - h)};
        m.uvs[i].y = m.positions[i].y / 2.2f;
    }
    MakeDoubleSided(m);
    auto mat = MakeMaterial("Rim/Transparent", "RoadGlowColumn");
    mat->SetMainTexture(BandTexture());
    if (MeshRenderer* column = AddRenderer("Column", t, std::make_shared<Mesh>(std::move(m)), mat)) {
        auto* slide = column->gameObject()->AddComponent<UVAnimtion>();
        slide->SpeedY = 0.6f;
        slide->Direction = -1.f;  // the texture runs down the tube, so the bands rise
    }

    // Streaks of light rising from the stone, the column's bright core.
    ParticleSystem* beam =
        Emitter("Beam", t, {0, 0.6f, 0}, Blend::Additive, BuiltinTextures::SoftDot(), 24, true);
    beam->simulationSpace = ParticleSpace::Local;
    beam->shape = ParticleShape::Cone;
    beam->coneAngle = 2.f;
    beam->shapeRadius = 0.7f;
    beam->rateOverTime = 16.f;
    beam->startLifetime = {0.7f, 1.1f};
    beam->startSpeed = {3.5f, 5.f};
    beam->startSize = {0.9f, 1.3f};
    beam->renderMode = ParticleRenderMode::Stretched;
    beam->lengthScale = 2.5f;
    beam->startColor = Color4::Hex(0xFFD34D).WithAlpha(0.45f);
    beam->startColor2 = Color4::Hex(0xFFF4C0).WithAlpha(0.4f);
    beam->colorOverLifetime = FadeInOut(0.15f, 0.5f);

    ParticleSystem* disc =
        Emitter("Disc", t, {0, 0.5f, 0}, Blend::Additive, BuiltinTextures::SoftDot(), 2, true);
    disc->renderMode = ParticleRenderMode::Horizontal;
    disc->simulationSpace = ParticleSpace::Local;
    disc->duration = 1.2f;
    disc->bursts = {{0.f, 1}};
    disc->startLifetime = 1.2f;
    disc->startSize = 6.f;
    disc->startColor = Color4::Hex(0xFFD34D).WithAlpha(0.6f);
    disc->sizeOverLifetime = Curve({{0.f, 0.92f}, {0.5f, 1.08f}, {1.f, 0.92f}});

    ParticleSystem* rings =
        Emitter("Rings", t, {0, 0.55f, 0}, Blend::Additive, BuiltinTextures::Ring(), 3, true);
    rings->renderMode = ParticleRenderMode::Horizontal;
    rings->simulationSpace = ParticleSpace::Local;
    rings->duration = 0.9f;
    rings->bursts = {{0.f, 1}};
    rings->startLifetime = 0.9f;
    rings->startSize = 3.f;
    rings->startColor = Color4::White().WithAlpha(0.7f);
    rings->sizeOverLifetime = Curve({{0.f, 0.8f}, {1.f, 2.2f}});
    rings->colorOverLifetime = FadeInOut(0.1f, 0.4f);

    ParticleSystem* motes =
        Emitter("Motes", t, {0, 0.5f, 0}, Blend::Additive, BuiltinTextures::SoftDot(), 16, true);
    motes->simulationSpace = ParticleSpace::Local;
    motes->shape = ParticleShape::Cone;  // round the stone's edge, straight up
    motes->coneAngle = 4.f;
    motes->shapeRadius = 1.3f;
    motes->rateOverTime = 10.f;
    motes->startLifetime = {0.9f, 1.4f};
    motes->startSpeed = {1.5f, 3.f};
    motes->startSize = {0.3f, 0.55f};
    motes->startColor = Color4::Hex(0xFFE27A);
    motes->startColor2 = Color4::White();
    motes->colorOverLifetime = FadeInOut(0.15f, 0.6f);

    // Drawn after the road's other see-through things.
    glow->AddComponent<ShowModelNew>();
    glow->SetActive(false);
    return glow;
}

// --- a segment -------------------------------------------------------------------------------------------

GameObject* BuildSegment(Transform* bgRoot, int i, const std::vector<MeshPtr>& todo,
                         const std::vector<MeshPtr>& done, const MaterialPtr& pathMat,
                         const MaterialPtr& riverMat) {
    GameObject* seg = AddChild(("RoadSeg" + std::to_string(i)).c_str(), bgRoot, {0, 0, kSegmentLength * i});
    Transform* t = seg->transform();

    if (MeshRenderer* river = AddRenderer("River", t, RiverMesh(0.f, kSegmentLength), riverMat)) {
        auto* sky = river->gameObject()->AddComponent<MySky>();
        sky->uvDirection = UVDirection::Y;
        sky->ySpeed = -0.05f;
    }
    // The path, the banks and the park's things in one mesh: one draw a segment.
    MeshBuilder lit, glow;
    lit.SetFlat(true);
    glow.SetFlat(true);
    {
        FlatPainter ground;
        PaintGround(ground, 0.f, kSegmentLength, true);
        lit.SetColor(Color4::White());
        lit.SetTransform(Mat4::Translate({}));
        lit.AddMesh(*ground.Build("RoadGround"));
    }
    PaintThings(lit, glow, i + 1);
    AddRenderer("Things", t, lit.BuildShared("RoadThings"), Shared("Rim/Lit", "RoadThings"));
    AddRenderer("Lights", t, glow.BuildShared("RoadLights"), Shared("Unlit/Texture", "RoadLights"));

    GameObject* points = AddChild("pointRoot", t);
    GameObject* yellow = AddChild("lineRootYellow", t);
    GameObject* blue = AddChild("lineRootBlue", t);
    for (int a = 0; a < road::kSlots; ++a) {
        const Vec3 mark = road::Mark(a);
        AddChild(("Point" + std::to_string(a)).c_str(), points->transform(), mark);
        const float zm = mark.z + kSlotLength / 2;
        const Vec3 mid{(mark.x + PathX(mark.z + kSlotLength)) / 2, 0.04f, zm};
        GameObject* y = AddChild(("Line" + std::to_string(a)).c_str(), yellow->transform(), mid);
        y->AddComponent<MeshRenderer>(todo[static_cast<size_t>(a)], pathMat);
        GameObject* d = AddChild(("Line" + std::to_string(a)).c_str(), blue->transform(), mid);
        d->AddComponent<MeshRenderer>(done[static_cast<size_t>(a)], pathMat);
        d->SetActive(false);
    }
    if (i == 0) {
        // Shown by the road while segment 0 is on the first loop.
        (void)BuildStart(t);
    }
    seg->AddComponent<RoadMarkPoint>();
    // Last: the lists are filled from the children made above.
    seg->AddComponent<GenMark>()->flag = true;
    return seg;
}

}  // namespace

void RoadView::OnEnable() {
    RenderSettings::Current() = light;
    if (Camera* cam = Camera::main()) cam->backgroundColor = sky;
}

void BuildRoadBackground(BgManager& bm) {
    GameObject* root = bm.bgRoot.Get();
    if (!root) return;
    auto* view = root->AddComponent<RoadView>();
    view->sky = kLawn;
    RenderSettings& L = view->light;
    L.lightDirection = {0.3f, -1.f, 0.55f};
    L.lightColor = {0.66f, 0.63f, 0.56f, 1};
    L.skyAmbient = {0.5f, 0.53f, 0.6f, 1};
    L.groundAmbient = {0.36f, 0.35f, 0.3f, 1};
    // The far end of the ready views (their far plane is 100) melts into the lawn.
    L.fog = true;
    L.fogColor = kLawn;
    L.fogStart = 62.f;
    L.fogEnd = 98.f;

    // Shared by the four segments: the pieces' shapes (the bends repeat), their material and the water's.
    std::vector<MeshPtr> todo, done;
    for (int a = 0; a < road::kSlots; ++a) {
        todo.push_back(PieceMesh(a, false));
        done.push_back(PieceMesh(a, true));
    }
    // The pieces are solid colours on the paving, under the stones: drawn opaque, with the same
    // program as the park's things, they look as a blended floor mark would and the start
    // screen's first frame has one program fewer to build (a software driver builds each at its
    // first draw: several milliseconds with its shader cache, many more on a first run).
    MaterialPtr pathMat = MakeMaterial("Rim/Lit", "RoadPath");
    MaterialPtr riverMat = RiverMaterial("RoadRiver");

    bm.roadBg.clear();
    for (int i = 0; i < road::kSegments; ++i)
        bm.roadBg.emplace_back(BuildSegment(root->transform(), i, todo, done, pathMat, riverMat));
    if (Transform* start = bm.roadBg[0]->transform()->Find("Start")) bm.startObj = start->gameObject();
    bm.fxObj = BuildGlow(root->transform());
}

}  // namespace rr
