#include "game/content/characters/CharacterMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "game/content/characters/RoleTexture.h"

namespace rr {
namespace {

// The swatch whose cell `uv` lies in, or -1 (the numbers' picture).
int SwatchAt(const Vec2& uv) {
    for (int i = 0; i < static_cast<int>(Swatch::Count); ++i) {
        const UvRect r = RoleTexture::SwatchRect(static_cast<Swatch>(i));
        if (uv.x >= r.u0 && uv.x <= r.u1 && uv.y >= r.v0 && uv.y <= r.v1) return i;
    }
    return -1;
}

// One vertex for every place where a part's vertices agree in all but their texture coordinates
// within one flat swatch: the seam of every round part and the ring of copies at each pole, a
// quarter of the body's vertices, which every pass shades once each. Nothing drawn changes: the
// swatch is one colour wherever in it they point.
void WeldWithinSwatches(Mesh& m) {
    struct Key {
        int64_t p[3], n[3];
        int bone, swatch;
        float u, v;  // outside every swatch: kept exactly
        float r, g, b, a;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = static_cast<size_t>(k.bone * 31 + k.swatch);
            for (int i = 0; i < 3; ++i)
                h = h * 1000003u ^ static_cast<size_t>(k.p[i] * 73856093LL ^ k.n[i] * 19349663LL);
            return h;
        }
    };
    auto q = [](float x, float scale) {
        return static_cast<int64_t>(std::llround(static_cast<double>(x) * scale));
    };
    std::unordered_map<Key, uint32_t, KeyHash> first;
    std::vector<uint32_t> remap(m.positions.size());
    std::vector<uint32_t> kept;
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3& p = m.positions[i];
        const Vec3& n = m.normals[i];
        const int sw = SwatchAt(m.uvs[i]);
        const Color4 c = m.colors.empty() ? Color4::White() : m.colors[i];
        Key k{{q(p.x, 1e5), q(p.y, 1e5), q(p.z, 1e5)},
              {q(n.x, 1e4), q(n.y, 1e4), q(n.z, 1e4)},
              m.boneWeights.empty() ? -1 : m.boneWeights[i].index[0],
              sw,
              sw < 0 ? m.uvs[i].x : 0.f,
              sw < 0 ? m.uvs[i].y : 0.f,
              c.r,
              c.g,
              c.b,
              c.a};
        auto [it, fresh] = first.try_emplace(k, static_cast<uint32_t>(kept.size()));
        if (fresh) kept.push_back(static_cast<uint32_t>(i));
        remap[i] = it->second;
    }
    auto pick = [&](auto& v) {
        if (v.empty()) return;
        std::remove_reference_t<decltype(v)> out;
        out.reserve(kept.size());
        for (uint32_t i : kept) out.push_back(v[i]);
        v = std::move(out);
    };
    pick(m.positions);
    pick(m.normals);
    pick(m.uvs);
    pick(m.colors);
    pick(m.boneWeights);
    for (uint32_t& i : m.indices) i = remap[i];
}

// Places parts on bones: positions are offsets from the bone's rest position in model space
// (no bone is turned at rest, so the bone's axes are the model's).
class Parts {
public:
    // Vertices are shared within each part; the toon material's "_Flat" facets the shading.
    // A faceted mesh needs three vertices a triangle, and a software rasteriser shades every
    // one of them in each of the three passes.
    Parts(const Skeleton& sk, CharacterDetail detail) : sk_(sk), detail_(detail) {}

    // The far form (CharacterDetail::Far) has about half the segments round each part, a
    // subdivision less on the rounded ones and none of the smallest details. The middle form
    // keeps every part and the head's subdivisions (its outline is what a player a quarter of
    // the screen tall is recognised by) with three quarters of the segments round the limbs, one
    // ring less at their ends and the hands and shoulders as coarse as far away.
    bool low() const { return detail_ == CharacterDetail::Far; }
    int Seg(int n) const {
        switch (detail_) {
            case CharacterDetail::Far:
                return std::max(4, (n + 1) / 2);
            case CharacterDetail::Mid:
                return std::max(4, (n * 3 + 2) / 4);
            case CharacterDetail::Near:
                break;
        }
        return n;
    }
    // `small`: a round part a few pixels across at the middle distance (a hand, a shoulder's
    // ball), which the middle form makes as coarse as the far one does.
    void Ico(float r, int level, bool small = false) {
        // A coarser icosphere's faces sit further inside its corners: blown up to look as big.
        if ((low() || (small && detail_ == CharacterDetail::Mid)) && level > 0)
            b_.AddIcoSphere(r * 1.08f, level - 1);
        else
            b_.AddIcoSphere(r, level);
    }
    void Cylinder(float r0, float r1, float h, int segs, bool caps) {
        b_.AddCylinder(r0, r1, h, Seg(segs), caps);
    }
    void Capsule(float r, float h, int segs, int rings) {
        const int r1 = detail_ == CharacterDetail::Near ? rings : low() ? 1 : std::max(1, rings - 1);
        b_.AddCapsule(r, h, Seg(segs), r1);
    }

    void At(BoneId bone, const Vec3& offset, const Quat& rot = Quat::Identity(),
            const Vec3& scale = Vec3::One()) {
        b_.SetBone(ToIndex(bone));
        b_.SetTransform(Mat4::TRS(sk_.RestPosition(bone) + offset, rot, scale));
    }
    void Paint(Swatch s) { Uv(RoleTexture::SwatchRect(s)); }
    void Uv(const UvRect& r) { b_.SetUvRect(r.u0, r.v0, r.u1, r.v1); }
    MeshBuilder& operator*() { return b_; }
    MeshBuilder* operator->() { return &b_; }
    const Skeleton& skeleton() const { return sk_; }

    // What `add` builds lies on a larger part, standing out of it by a few hundredths of a unit
    // at most (markings, stripes, socks): its outline would hide behind the larger part's and its
    // shadow inside it. Such details go after the silhouette (Mesh::silhouetteIndexCount), drawn
    // by the body's pass alone.
    template <class F>
    void Detail(F&& add) {
        const size_t from = b_.indexCount();
        add();
        details_.push_back({from, b_.indexCount()});
    }
    // The built mesh, its details' triangles moved after all the others.
    MeshPtr Build(const std::string& name) const {
        MeshPtr mesh = b_.BuildShared(name);
        std::vector<uint32_t> silhouette, details;
        size_t at = 0;
        for (const auto& [from, to] : details_) {
            silhouette.insert(silhouette.end(), mesh->indices.begin() + at, mesh->indices.begin() + from);
            details.insert(details.end(), mesh->indices.begin() + from, mesh->indices.begin() + to);
            at = to;
        }
        silhouette.insert(silhouette.end(), mesh->indices.begin() + at, mesh->indices.end());
        mesh->silhouetteIndexCount = static_cast<uint32_t>(silhouette.size());
        silhouette.insert(silhouette.end(), details.begin(), details.end());
        mesh->indices = std::move(silhouette);
        WeldWithinSwatches(*mesh);
        mesh->MarkDirty();
        return mesh;
    }

private:
    const Skeleton& sk_;
    CharacterDetail detail_;
    MeshBuilder b_;
    std::vector<std::pair<size_t, size_t>> details_;  // index ranges, in order
};

Quat Rot(float x, float y, float z) { return Quat::Euler(x, y, z); }

// A flat card facing +z (or -z when `back`), for markings that must not grow an outline: the
// outline pass draws back faces only, and a card seen from the front has none.
void Card(Parts& p, BoneId bone, const Vec3& at, float w, float h, bool back = false, float tiltZ = 0) {
    p.At(bone, at, back ? Rot(-90, 0, tiltZ) : Rot(90, 0, tiltZ));
    p.Detail([&] { p->AddPlane(w, h); });
}

// The torso pieces are a front-view outline pushed out front to back: flat chest and back to
// carry the number, chamfered sides for the low-poly look.
void Slab(Parts& p, BoneId bone, const Vec3& at, const std::vector<Vec2>& outline, float depth) {
    p.At(bone, at);
    p->AddExtrusion(outline, depth);
}

void Head(Parts& p, const RoleLook& look, float g) {
    const BoneId H = BoneId::Head;
    const float hs = look.size == SizeClass::Large ? 1.04f : 1.f;  // head size
    const Vec3 hc{0, 1.0f * hs, 0.05f};
    const float rx = 1.12f * hs, ry = 1.19f * hs, rz = 1.10f * hs;
    // Where the face's surface is at (x, y) from the head's centre: markings sit just in front.
    auto faceZ = [&](float x, float y) {
        float q = 1.f - (x * x) / (rx * rx) - (y * y) / (ry * ry);
        return hc.z + rz * std::sqrt(q > 0 ? q : 0.f) + 0.035f;
    };

    p.Paint(Swatch::Skin);
    p.At(H, hc, Quat::Identity(), {rx, ry, rz});
    p.Ico(1.f, 1);
    // Neck under it.
    p.At(BoneId::Neck, {0, 0.12f, 0});
    p.Cylinder(0.4f * g, 0.38f * g, 0.75f, 8, false);

    // Ears (hidden under long hair).
    if (look.hair != HairStyle::Long) {
        p.Paint(Swatch::SkinShade);
        for (int s = -1; s <= 1; s += 2) {
            p.At(H, hc + Vec3{s * rx * 0.97f, -0.05f, -0.05f}, Quat::Identity(), {0.12f, 0.26f, 0.2f});
            p.Ico(1.f, 0);
        }
    }
    // Nose.
    p.Paint(Swatch::SkinShade);
    p.At(H, {0, hc.y - 0.12f, faceZ(0, -0.12f) - 0.02f}, Rot(-8, 0, 0));
    p->AddBox({0.24f, 0.3f, 0.22f});

    // Eyes: dark ovals with a glint, brows above, a short mouth.
    for (int s = -1; s <= 1; s += 2) {
        const float ex = 0.37f * s, ey = 0.14f;
        p.Paint(Swatch::Eye);
        Card(p, H, {ex, hc.y + ey, faceZ(ex, ey)}, 0.2f, 0.32f);
        p.Paint(Swatch::EyeWhite);
        Card(p, H, {ex + 0.04f, hc.y + ey + 0.07f, faceZ(ex, ey) + 0.01f}, 0.07f, 0.08f);
        const float by = 0.46f;
        p.Paint(Swatch::Brow);
        Card(p, H, {ex, hc.y + by, faceZ(ex, by) + 0.01f}, 0.36f, 0.09f, false, -8.f * s);
    }
    if (look.beard) {
        p.Paint(Swatch::Hair);
        p.At(H, hc + Vec3{0, -0.55f, 0.18f}, Quat::Identity(), {1.0f * hs, 0.58f * hs, 0.92f * hs});
        p.Ico(1.f, 1);
    }
    p.Paint(Swatch::Mouth);
    const float my = -0.45f;
    Card(p, H, {0, hc.y + my, look.beard ? hc.z + 0.18f + 0.92f * hs * 0.93f + 0.04f : faceZ(0, my)}, 0.36f,
         0.07f);

    // Hair. Most styles start from a cap over the top and back whose front edge makes the
    // hairline above the brows.
    p.Paint(Swatch::Hair);
    auto cap = [&](float r) {
        p.At(H, hc + Vec3{0, 0.3f * hs, -0.16f * hs}, Quat::Identity(), {r * hs, r * 0.95f * hs, r * hs});
        p.Ico(1.f, 1);
        // The back of the head down to the nape.
        p.At(H, hc + Vec3{0, -0.08f * hs, -0.34f * hs}, Quat::Identity(),
             Vec3{1.04f, 1.0f, 0.95f} * (r * 0.97f * hs));
        p.Ico(1.f, 1);
    };
    switch (look.hair) {
        case HairStyle::Buzz:
            cap(1.13f);
            break;
        case HairStyle::Afro:
            cap(1.16f);
            p.At(H, hc + Vec3{0, 0.62f, -0.5f}, Quat::Identity(), {1.5f, 1.42f, 1.45f});
            p.Ico(1.f, 1);
            break;
        case HairStyle::FlatTop:
            cap(1.15f);
            p.At(H, hc + Vec3{0, 1.02f, -0.12f});
            p->AddBox({2.05f, 0.95f, 1.95f});
            break;
        case HairStyle::Spikes: {
            cap(1.16f);
            const Vec3 dirs[7] = {{0, 1, 0.35f},       {0.55f, 0.9f, 0.2f},  {-0.55f, 0.9f, 0.2f},
                                  {0.3f, 0.8f, -0.6f}, {-0.3f, 0.8f, -0.6f}, {0.0f, 0.7f, -0.9f},
                                  {0, 1.f, -0.2f}};
            for (const Vec3& d0 : dirs) {
                Vec3 d = d0.Normalized();
                p.At(H, hc + Vec3{0, 0.3f, -0.16f} + d * 1.0f, Quat::FromToRotation(Vec3::Up(), d));
                p.Cylinder(0.32f, 0.f, 0.95f, 5, true);
            }
            break;
        }
        case HairStyle::Mohawk:
            for (int i = 0; i < 4; ++i) {
                const float a = -40.f + 35.f * static_cast<float>(i);  // from the forehead over to the back
                Quat q = Rot(a, 0, 0);
                p.At(H, hc + q * Vec3{0, 1.2f, 0}, q);
                p->AddBox({0.3f, 0.65f, 0.75f});
            }
            break;
        case HairStyle::BaldBand:
            p.Paint(Swatch::Band);
            p.At(H, hc + Vec3{0, 0.42f, -0.02f}, Rot(-6, 0, 0), {1.f, 1.f, 0.98f});
            p.Cylinder(1.09f * hs, 1.05f * hs, 0.3f, 12, false);
            break;
        case HairStyle::Ponytail:
            cap(1.16f);
            p.At(H, hc + Vec3{0, 0.55f, -1.12f});
            p.Ico(0.42f, 1);
            p.At(H, hc + Vec3{0, -0.35f, -1.32f}, Rot(-14, 0, 0));
            p.Cylinder(0.12f, 0.33f, 1.25f, 6, true);
            break;
        case HairStyle::TopKnot:
            cap(1.16f);
            p.At(H, hc + Vec3{0, 1.35f, -0.3f}, Quat::Identity(), {1.f, 0.85f, 1.f});
            p.Ico(0.52f, 1);
            break;
        case HairStyle::Curls: {
            cap(1.18f);
            for (int i = 0; i < (p.low() ? 0 : 11); ++i) {  // far away the cap reads as curls
                const float yaw = 360.f * static_cast<float>(i) / 11.f + (i % 2) * 15.f;
                const float pitch = i % 2 ? 35.f : 62.f;
                Vec3 d = Quat::Euler(-pitch, yaw, 0) * Vec3::Forward();
                if (d.z > 0.55f) d.y += 0.35f;  // keep the curls off the forehead
                p.At(H, hc + Vec3{0, 0.3f, -0.16f} + d.Normalized() * 1.12f);
                p.Ico(0.34f, 0);
            }
            break;
        }
        case HairStyle::Cornrows:
            cap(1.12f);
            for (int i = -2; i <= (p.low() ? -3 : 2); ++i) {  // far away the cap reads as rows
                for (int k = 0; k < 3; ++k) {
                    const float a = -30.f + 45.f * static_cast<float>(k);
                    Quat q = Rot(a, 0, 0) * Rot(0, 0, 12.f * static_cast<float>(i));
                    p.At(H, hc + Vec3{0, 0.3f, -0.16f} + q * Vec3{0, 1.1f, 0}, q);
                    p->AddBox({0.16f, 0.14f, 0.9f});
                }
            }
            break;
        case HairStyle::Long:
            cap(1.17f);
            p.At(H, hc + Vec3{0, -0.35f, -0.78f}, Rot(8, 0, 0));
            p->AddBox({2.1f, 2.0f, 0.6f});
            for (int s = -1; s <= 1; s += 2) {
                p.At(H, hc + Vec3{s * 1.02f, -0.2f, -0.15f});
                p->AddBox({0.38f, 1.55f, 1.1f});
            }
            break;
        case HairStyle::SidePart:
            cap(1.16f);
            p.At(H, hc + Vec3{0.3f, 1.0f, 0.28f}, Rot(-12, 0, -14));
            p->AddBox({1.5f, 0.42f, 1.35f});
            break;
    }
}

void Torso(Parts& p, const RoleLook& look, float g) {
    const float S = p.skeleton().shape().shoulder;
    const float waist = look.female ? 0.9f : 1.f;
    const float depthLow = 1.35f * g, depthHigh = 1.45f * g;

    // Shorts: a wide box-ish block on the pelvis.
    p.Paint(Swatch::Shorts);
    Slab(p, BoneId::Pelvis, {0, 0, 0},
         {{-0.92f * g, 0.32f},
          {0.92f * g, 0.32f},
          {1.08f * g, 0.0f},
          {1.02f * g, -0.45f},
          {-1.02f * g, -0.45f},
          {-1.08f * g, 0.0f}},
         1.5f * g);
    // Jersey, lower and upper: a tank top over the shorts.
    p.Paint(Swatch::Jersey);
    Slab(p, BoneId::Spine, {0, 0, 0},
         {{-1.1f * g * waist, -0.45f},
          {1.1f * g * waist, -0.45f},
          {1.04f * g * waist, 0.75f},
          {-1.04f * g * waist, 0.75f}},
         depthLow);
    Slab(p, BoneId::Chest, {0, 0, 0},
         {{-1.04f * g, -0.6f},
          {1.04f * g, -0.6f},
          {1.3f * g * S, 0.5f},
          {1.12f * S, 0.98f},
          {0.48f, 1.12f},
          {-0.48f, 1.12f},
          {-1.12f * S, 0.98f},
          {-1.3f * g * S, 0.5f}},
         depthHigh);
    // Hem stripe and the collar and armhole trim.
    p.Paint(Swatch::Trim);
    Card(p, BoneId::Spine, {0, -0.36f, depthLow * 0.5f + 0.012f}, 2.15f * g * waist, 0.12f);
    Card(p, BoneId::Spine, {0, -0.36f, -depthLow * 0.5f - 0.012f}, 2.15f * g * waist, 0.12f, true);
    Card(p, BoneId::Chest, {0, 1.02f, depthHigh * 0.5f + 0.012f}, 0.98f, 0.14f);
    for (int s = -1; s <= 1; s += 2) {
        Card(p, BoneId::Chest, {s * 1.17f * g * S, 0.72f, depthHigh * 0.5f + 0.012f}, 0.14f, 0.55f, false,
             s * 22.f);
    }
    // The numbers, front and back. The card's texture runs along its own axes; the front one is
    // turned to face the viewer, so its picture is flipped both ways to read upright.
    const float numberY = 0.3f;
    UvRect f = RoleTexture::NumberRect(false);
    p.Uv({f.u1, f.v1, f.u0, f.v0});
    Card(p, BoneId::Chest, {0, numberY, depthHigh * 0.5f + 0.014f}, 1.1f, 1.1f);
    p.Uv(RoleTexture::NumberRect(true));
    Card(p, BoneId::Chest, {0, numberY + 0.08f, -depthHigh * 0.5f - 0.014f}, 1.25f, 1.25f, true);
}

void Arm(Parts& p, int side, float g) {
    const BoneId upper = side > 0 ? BoneId::RUpperArm : BoneId::LUpperArm;
    const BoneId fore = side > 0 ? BoneId::RForearm : BoneId::LForearm;
    const BoneId hand = side > 0 ? BoneId::RHand : BoneId::LHand;
    const float s = static_cast<float>(side);
    p.Paint(Swatch::Skin);
    p.At(upper, {0, -0.02f, 0});
    p.Ico(0.54f * g, 1, true);
    p.At(upper, {0, -0.78f, 0});
    p.Capsule(0.45f * g, 1.75f, 8, 2);
    p.At(fore, {0, -0.7f, 0.02f});
    p.Capsule(0.4f * g, 1.6f, 8, 2);
    p.Paint(Swatch::Band);
    p.At(fore, {0, -1.18f, 0.02f});
    p.Cylinder(0.45f * g, 0.45f * g, 0.34f, 8, true);
    // Big mitten hands: the palm faces the body when the arm hangs, the thumb forward.
    p.Paint(Swatch::Skin);
    p.At(hand, {0, -0.42f, 0.04f}, Quat::Identity(), Vec3{0.38f, 0.52f, 0.47f} * g);
    p.Ico(1.f, 1, true);
    p.At(hand, {-0.12f * s, -0.3f, 0.4f * g}, Rot(35, 0, 0));
    p.Capsule(0.15f * g, 0.55f, 6, 1);
}

void Leg(Parts& p, int side, float g) {
    const BoneId thigh = side > 0 ? BoneId::RThigh : BoneId::LThigh;
    const BoneId calf = side > 0 ? BoneId::RCalf : BoneId::LCalf;
    const BoneId foot = side > 0 ? BoneId::RFoot : BoneId::LFoot;
    const float L = p.skeleton().shape().legScale;
    // Baggy shorts to just above the knee, a trim stripe at the hem and down the side.
    p.Paint(Swatch::Shorts);
    p.At(thigh, {0.04f * side, -0.55f * L, 0});
    p.Cylinder(0.62f * g, 0.7f * g, 1.6f * L, 8, true);
    p.Paint(Swatch::Trim);
    p.At(thigh, {0.04f * side, -1.3f * L, 0});
    p.Detail([&] { p.Cylinder(0.635f * g, 0.635f * g, 0.14f, 8, false); });
    if (!p.low()) {
        p.At(thigh, {(0.04f + 0.66f * g) * side, -0.55f * L, 0}, Rot(0, 0, -3.f * side));
        p.Detail([&] { p->AddBox({0.06f, 1.45f * L, 0.22f}); });
    }
    p.Paint(Swatch::Skin);
    p.At(thigh, {0, -1.55f * L, 0});
    p.Capsule(0.48f * g, 1.1f * L, 8, 2);
    p.At(calf, {0, -0.92f * L, -0.03f});
    p.Capsule(0.45f * g, 1.95f * L, 8, 2);
    p.Paint(Swatch::Sock);
    p.At(calf, {0, -1.55f * L, -0.02f});
    p.Detail([&] { p.Cylinder(0.47f * g, 0.47f * g, 0.6f, 8, false); });

    // Big high-top sneakers: the sole touches the floor, the toe well ahead of the ankle.
    p.Paint(Swatch::Shoe);
    p.At(foot, {0, -0.12f, 0.38f});
    p->AddBox({0.95f * g, 0.55f, 1.7f});
    p.At(foot, {0, -0.14f, 1.18f}, Rot(0, 0, 90));
    p.Cylinder(0.27f, 0.27f, 0.95f * g, 6, true);
    p.At(foot, {0, 0.18f, -0.05f});
    p.Cylinder(0.46f * g, 0.5f * g, 0.42f, 8, true);
    if (!p.low()) {
        p.Paint(Swatch::ShoeAccent);
        p.At(foot, {0, -0.1f, 0.3f}, Rot(-8, 0, 0));
        p.Detail([&] { p->AddBox({1.0f * g, 0.16f, 0.95f}); });
    }
    p.Paint(Swatch::Sole);
    p.At(foot, {0, -0.42f, 0.42f});
    p->AddBox({1.04f * g, 0.2f, 1.9f});
}

}  // namespace

MeshPtr BuildCharacterMesh(const RoleLook& look, const Skeleton& skeleton, CharacterDetail detail) {
    Parts p(skeleton, detail);
    const float g = skeleton.shape().girth;
    Head(p, look, g);
    Torso(p, look, g);
    for (int side = -1; side <= 1; side += 2) {
        Arm(p, side, g);
        Leg(p, side, g);
    }
    p->SetBindPoses(skeleton.BindPoses());
    const char* name = detail == CharacterDetail::Far   ? "BodyFar"
                       : detail == CharacterDetail::Mid ? "BodyMid"
                                                        : "Body";
    return p.Build(name + std::to_string(look.roleId));
}

}  // namespace rr
