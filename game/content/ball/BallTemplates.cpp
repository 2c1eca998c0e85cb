/*
 * Builds balls and their trails in code and offers them under resource paths. Register walks the
 * ball table, makes a panel texture for each row and registers factories; when a factory runs,
 * BuildBall or BuildTrail assembles the object from meshes and materials that one process-wide
 * cache fills on first use. A ball's colours follow from its id alone, through LookOf, while the
 * table row gives the resource name. Register can run again, as it first withdraws the paths it
 * added before; Reset withdraws them too and empties the cache.
 */
#include "game/content/ball/BallTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/world/GameLayers.h"
#include "game/data/Csv.h"
#include "game/data/TableCheck.h"

namespace rr {
namespace {

using P = BallLook::Pattern;

// Twelve balls, cheapest first: the classic, then team colours, then the showpieces.
const std::array<BallLook, 12> kLooks = {{
    {Color4::Hex(0xF07A22), Color4::Hex(0xF07A22), Color4::Hex(0x2A1A14), Color4::Hex(0xFFB45A), P::Plain},
    {Color4::Hex(0xE8453C), Color4::Hex(0xF4F4F0), Color4::Hex(0x1B2A4A), Color4::Hex(0xFF6A5A), P::Quarters},
    {Color4::Hex(0x23232B), Color4::Hex(0x23232B), Color4::Hex(0xFFD34D), Color4::Hex(0xFFD34D), P::Plain},
    {Color4::Hex(0x5BE05A), Color4::Hex(0x1E1E24), Color4::Hex(0x16161C), Color4::Hex(0x8CFF6A), P::Band},
    {Color4::Hex(0xF4F1E8), Color4::Hex(0xF4F1E8), Color4::Hex(0xD9A93A), Color4::Hex(0xFFF0B0), P::Plain},
    {Color4::Hex(0xF25AA5), Color4::Hex(0x8E5AE0), Color4::Hex(0x2A1430), Color4::Hex(0xFF8AD0), P::Halves},
    {Color4::Hex(0x5BB8F0), Color4::Hex(0xF4F4F0), Color4::Hex(0x17324F), Color4::Hex(0x9AD8FF), P::Quarters},
    {Color4::Hex(0xE8402A), Color4::Hex(0xFFC23A), Color4::Hex(0x3A1208), Color4::Hex(0xFF8A1F), P::Band},
    {Color4::Hex(0x19C3B3), Color4::Hex(0x19C3B3), Color4::Hex(0xF4F4F0), Color4::Hex(0x6AF0E0), P::Plain},
    {Color4::Hex(0xC8CED8), Color4::Hex(0x8A94A6), Color4::Hex(0x2A3040), Color4::Hex(0xE8F0FF), P::Halves},
    {Color4::Hex(0x3A1F6E), Color4::Hex(0x1A1240), Color4::Hex(0x4AF0F0), Color4::Hex(0x7A5AFF), P::Quarters},
    {Color4::Hex(0xF2C230), Color4::Hex(0xF2C230), Color4::Hex(0x1E1810), Color4::Hex(0xFFE680), P::Plain},
}};

// `materials`, `trails` and `panels` are keyed by ball id, not by look, so two ids that wrap to
// the same look still get separate entries. `paths` records what was registered, so that exactly
// those paths can be withdrawn later.
struct Cache {
    MeshPtr mesh, lowMesh;
    std::map<int, MaterialPtr> materials;
    std::map<int, MaterialPtr> trails;
    // Every ball's panel picture, made (unpainted) with the templates: a warm-up thread may paint
    // them while the main thread makes materials, so this map is never changed after Register.
    std::map<int, TexturePtr> panels;
    std::vector<std::string> paths;
};

// Painted when first drawn (or by the window's warm-up): headless, and for the balls of the
// shop nobody looks at, the picture is never made.
TexturePtr PanelTexture(int ballId) {
    // Twice as wide as high because u spans a full turn and v half of one: 2π/256 and π/128 are
    // the same angle, which lets PaintPanels use one pixel size for both directions at the
    // equator. The painter runs later, so it holds its own copy of the look.
    constexpr int kWidth = 256, kHeight = 128;
    const BallLook look = BallTemplates::LookOf(ballId);
    return Texture::Painted(
        "Ball" + std::to_string(ballId), kWidth, kHeight,
        [look] { return BallTemplates::PaintPanels(look, kWidth, kHeight); }, TextureFilter::Trilinear,
        TextureWrap::Repeat);
}

Cache& Lib() {
    static Cache c;
    return c;
}

// Smoothstep: 0 up to e0, 1 from e1 on, with an eased rise between. The edges must differ, or the
// division has a zero divisor.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// A ribbon that is bright along its middle and fades to nothing at both edges.
TexturePtr TrailTexture() {
    static TexturePtr tex = [] {
        Image img(32, 4);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // u is taken at the pixel's centre, and a falls linearly from the middle to 0 at
                // the edges before the smoothstep below eases it. At x = 15, u is 0.484 and a is
                // 0.969, giving alpha 254; at x = 0, a is 0.031 and alpha truncates to 0.
                float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
                float a = 1.f - std::fabs(u - 0.5f) * 2.f;
                uint8_t* p = img.At(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::clamp(a * a * (3.f - 2.f * a), 0.f, 1.f) * 255.f);
            }
        return Texture::FromImage("BallTrail", img, TextureFilter::Bilinear, TextureWrap::Clamp);
    }();
    return tex;
}

}  // namespace

// Ids start at 1 and wrap round the twelve looks: 1 gives index 0, and so does 13. Adding n before
// the second remainder keeps the index in range for ids below 1, since C++ remainders take the
// dividend's sign: 0 gives -1, then 11.
BallLook BallTemplates::LookOf(int ballId) {
    const int n = static_cast<int>(kLooks.size());
    const int i = ((ballId - 1) % n + n) % n;
    return kLooks[static_cast<size_t>(i)];
}

// Turns each pixel into a direction on the unit sphere and colours it from that, so the pattern
// and seams are worked out in angles on the ball and not in distances on the flat picture.
Image BallTemplates::PaintPanels(const BallLook& look, int width, int height) {
    Image img(width, height);
    // The seams of a basketball: two great circles at right angles (the equator and the meridian
    // through the poles) and two rings round the equator's ends, each a band of constant angle.
    const float seamHalf = 0.045f;                               // radians
    const float ringRadius = 0.9f;                               // radians from the ring's centre
    const float pixel = Mathf::PI / static_cast<float>(height);  // radians per pixel, for smooth edges
    for (int y = 0; y < height; ++y) {
        const float theta = Mathf::PI * (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float phi = 2.f * Mathf::PI * (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            // The sphere builder's own mapping: u round the y axis, v from the top pole.
            const Vec3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            Color4 c = look.leather;
            switch (look.pattern) {
                case P::Plain:
                    break;
                case P::Quarters:
                    // The colour changes where y or z crosses zero, which is just where the two
                    // great-circle seams run, so the seams cover the joins.
                    if ((d.y > 0) != (d.z > 0)) c = look.panel;
                    break;
                case P::Halves:
                    if (d.y < 0) c = look.panel;
                    break;
                case P::Band:
                    if (std::fabs(d.y) < 0.32f) c = look.panel;
                    break;
            }
            // The angle to the nearest seam. For a unit vector, asin of y or z is the angle from
            // the plane where that coordinate is zero; the loop adds the rings round the +x and -x
            // axes. The clamps keep rounding just past 1 from making asin or acos return NaN.
            float dist = std::min(std::fabs(std::asin(std::clamp(d.y, -1.f, 1.f))),
                                  std::fabs(std::asin(std::clamp(d.z, -1.f, 1.f))));
            for (float sx : {1.f, -1.f}) {
                const float a = std::acos(std::clamp(d.x * sx, -1.f, 1.f));
                dist = std::min(dist, std::fabs(a - ringRadius));
            }
            // Full seam colour near the line, fading over two pixels' angle. At height 128 a pixel
            // is about 0.025 radians, so the seam is solid within 0.020 of its centre line and
            // gone beyond 0.070.
            const float seam = 1.f - Smooth(seamHalf - pixel, seamHalf + pixel, dist);
            c = Color4::Lerp(c, look.seam, seam);
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255.f + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255.f + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255.f + 0.5f);
            p[3] = 255;
        }
    }
    return img;
}

MeshPtr BallTemplates::SharedMesh() {
    Cache& c = Lib();
    // Both meshes are made together, so testing the detailed one is enough, and `lowMesh` is set
    // once this has returned.
    if (!c.mesh) {
        MeshBuilder b;
        b.AddSphere(kRadius, 24, 14);
        c.mesh = b.BuildShared("Ball");
        // A ball far down the court (under about 60 pixels across a 1280-pixel view) needs a
        // third of the triangles; its panels are in the texture, so both look alike.
        MeshBuilder low;
        low.AddSphere(kRadius, 12, 8);
        c.lowMesh = low.BuildShared("BallLow");
    }
    return c.mesh;
}

MaterialPtr BallTemplates::SharedMaterial(int ballId) {
    Cache& c = Lib();
    auto it = c.materials.find(ballId);
    if (it != c.materials.end()) return it->second;
    auto mat = std::make_shared<Material>("Rim/Ball", "Ball " + std::to_string(ballId));
    auto panel = c.panels.find(ballId);
    // An id that Register did not see gets a texture of its own here, held by the material and not
    // added to `panels`, which must stay unchanged for the warm-up thread.
    mat->SetMainTexture(panel != c.panels.end() ? panel->second : PanelTexture(ballId));
    mat->SetColor(Color4::White());
    mat->SetFloat("_LightFlash", 0.f);
    c.materials[ballId] = mat;
    return mat;
}

GameObject* BallTemplates::BuildBall(int ballId, const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<MeshRenderer>(SharedMesh(), SharedMaterial(ballId));
    // Reads `lowMesh` straight from the cache, which works only because SharedMesh() has already
    // run in the line above.
    renderer->lods.push_back({Lib().lowMesh, 0.05f});
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(1.f);
    // Keeps a fast ball from passing through thin colliders between two physics steps.
    body->SetContinuousCollision(true);
    body->SetDrag(0.05f);
    body->SetAngularDrag(0.3f);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(kRadius);
    sphere->SetBounciness(0.72f);
    sphere->SetFriction(0.6f);
    go->SetLayer(GameLayers::kBall);
    return go;
}

GameObject* BallTemplates::BuildTrail(int ballId, const std::string& name, Transform* parent) {
    Cache& c = Lib();
    // A reference to the map slot: an id's first trail finds it null and fills it, and later
    // trails of that id share the material. The tint is set on each renderer below, so the texture
    // can stay white.
    MaterialPtr& mat = c.trails[ballId];
    if (!mat) {
        mat = std::make_shared<Material>("Particles/Additive", "Ball trail " + std::to_string(ballId));
        mat->SetMainTexture(TrailTexture());
    }
    GameObject* go = GameObject::Create(name, parent);
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetSharedMaterial(mat);
    const Color4 tint = LookOf(ballId).trail;
    trail->time = 0.3f;
    // Nine tenths of the ball's diameter, narrowing to a point as the gradient's alpha also
    // reaches zero.
    trail->startWidth = 2 * kRadius * 0.9f;
    trail->endWidth = 0.f;
    trail->minVertexDistance = 1.5f;
    trail->colorGradient = {
        {0.f, tint.WithAlpha(0.75f)}, {0.6f, tint.WithAlpha(0.3f)}, {1.f, tint.WithAlpha(0.f)}};
    return go;
}

void BallTemplates::Register(const Csv& csv) {
    Cache& c = Lib();
    // The old paths go first, so a ball dropped from the table does not stay loadable after a
    // second call.
    for (const std::string& p : c.paths) Resources::Unregister(p);
    c.paths.clear();
    c.panels.clear();
    for (int id : csv.KeysOfBasicBall()) {
        const BasicBall* row = csv.GetBasicBall(id);
        if (!row) continue;
        c.panels[id] = PanelTexture(id);
        const std::string name = row->resource;
        const std::string ball = kBallPrefix + name;
        // The factory outlives `row`, so it captures the id and name by value.
        Resources::Register(ball, [id, name](Transform* parent) { return BuildBall(id, name, parent); });
        c.paths.push_back(ball);
        // Only names that yield a suffix get a trail path; the others are registered as a ball
        // alone.
        if (auto suffix = TableCheck::BallFxSuffix(name)) {
            const std::string trail = kTrailPrefix + *suffix;
            const std::string trailName = "effect_ballTail" + *suffix;
            Resources::Register(
                trail, [id, trailName](Transform* parent) { return BuildTrail(id, trailName, parent); });
            c.paths.push_back(trail);
        }
    }
}

// Comes in ascending id order and is empty before Register; collecting the textures does not paint
// them.
std::vector<TexturePtr> BallTemplates::PanelTextures() {
    std::vector<TexturePtr> out;
    for (const auto& [id, tex] : Lib().panels) out.push_back(tex);
    return out;
}

// The paths must be withdrawn before the cache is replaced, because the list of them goes with it.
// The trail texture is a static of its own and stays.
void BallTemplates::Reset() {
    Cache& c = Lib();
    for (const std::string& p : c.paths) Resources::Unregister(p);
    c = Cache{};
}

}  // namespace rr
