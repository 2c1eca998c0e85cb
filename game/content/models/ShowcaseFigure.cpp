#include "game/content/models/ShowcaseFigure.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {

struct BoneDef {
    const char* name;
    int parent;  // index, -1: the figure's root
    Vec3 local;
};

// Heights for a player about 31 units tall: ankle 2.5, knee 8.5, hip 14, shoulder 24, head 26+.
const BoneDef kBones[] = {
    {"Hips", -1, {0, 14, 0}},        {"Spine", 0, {0, 2.5f, 0}},       {"Head", 1, {0, 9.3f, 0}},
    {"UpperArm.L", 1, {-6.6f, 7.2f, 0}}, {"ForeArm.L", 3, {0, -6.f, 0}}, {"Hand.L", 4, {0, -5.5f, 0}},
    {"UpperArm.R", 1, {6.6f, 7.2f, 0}},  {"ForeArm.R", 6, {0, -6.f, 0}}, {"Hand.R", 7, {0, -5.5f, 0}},
    {"Thigh.L", 0, {-2.9f, -0.4f, 0}},  {"Shin.L", 9, {0, -5.6f, 0}},   {"Foot.L", 10, {0, -5.5f, 0}},
    {"Thigh.R", 0, {2.9f, -0.4f, 0}},   {"Shin.R", 12, {0, -5.6f, 0}},  {"Foot.R", 13, {0, -5.5f, 0}},
    {"Basketball", 8, {0, -2.6f, 1.2f}},
};
static_assert(sizeof(kBones) / sizeof(kBones[0]) == static_cast<size_t>(FigureBone::Count));

// The figure's mesh over its bind pose. `low`: the one for a player far down the court (below
// kFigureLowDetailBelow on screen): four-sided limbs, a coarser head and hair, and of the details
// the ones that still read at that size (eyes, trims, wristbands, soles). 302 triangles against
// 476, and 254 of them in the outline against 394.
MeshPtr FigureMesh(const FigureStyle& st, const std::array<Mat4, static_cast<size_t>(FigureBone::Count)>& bind,
                   bool low) {
    // Shared vertices; the toon shader's "_Flat" facets them.
    MeshBuilder mb;
    auto part = [&](FigureBone bone, const Mat4& local, const Color4& c) {
        mb.SetBone(static_cast<int>(bone));
        mb.SetColor(c);
        mb.SetTransform(bind[static_cast<size_t>(bone)] * local);
    };
    auto at = [](float x, float y, float z) { return Mat4::Translate({x, y, z}); };
    auto scaled = [](float x, float y, float z, const Vec3& s) { return Mat4::TRS({x, y, z}, Quat::Identity(), s); };
    const int sides = low ? 4 : 5;
    // An icosahedron's faces sit well inside its corners: the coarse head and hair are blown up
    // to look the same size.
    const int ico = low ? 0 : 1;
    const float icoScale = low ? 1.1f : 1.f;

    // Torso: a jersey wider at the shoulders, a trim at the neck, shorts below.
    part(FigureBone::Spine, at(0, 3.8f, 0), st.jersey);
    mb.AddExtrusion({{-4.9f, -4.3f}, {4.9f, -4.3f}, {5.9f, 3.2f}, {4.6f, 4.6f}, {-4.6f, 4.6f}, {-5.9f, 3.2f}}, 6.4f);
    part(FigureBone::Spine, at(0, 8.45f, 0), st.trim);
    mb.AddCylinder(2.5f, 2.2f, 1.1f, sides, false);
    part(FigureBone::Spine, at(0, 9.2f, 0), st.skin);
    mb.AddCylinder(1.6f, 1.5f, 2.2f, sides, false);
    part(FigureBone::Hips, at(0, 0.3f, 0), st.shorts);
    mb.AddBox({10.4f, 5.8f, 6.6f}, MeshBuilder::kBoxAll & ~MeshBuilder::kBoxTop);

    // Head, slightly big, with hair, a nose and eyes.
    part(FigureBone::Head, at(0, 3.4f, 0.2f), st.skin);
    mb.AddIcoSphere(3.9f * icoScale, ico);
    part(FigureBone::Head, scaled(0, 5.0f, -0.3f, {1.06f, 0.62f, 1.06f}), st.hair);
    mb.AddIcoSphere(3.95f * icoScale, ico);

    // Arms: bare, with big hands (the wristbands are among the details below).
    for (int side = 0; side < 2; ++side) {
        const FigureBone up = side ? FigureBone::UpperArmR : FigureBone::UpperArmL;
        const FigureBone fore = side ? FigureBone::ForeArmR : FigureBone::ForeArmL;
        const FigureBone hand = side ? FigureBone::HandR : FigureBone::HandL;
        part(up, at(0, 0.2f, 0), st.jersey);
        mb.AddIcoSphere(2.0f, 0);
        part(up, at(0, -3.f, 0), st.skin);
        mb.AddCylinder(1.3f, 1.6f, 6.f, sides, false);
        part(fore, at(0, -2.75f, 0), st.skin);
        mb.AddCylinder(1.2f, 1.35f, 5.5f, sides, false);
        part(hand, at(0, -1.5f, 0.2f), st.skin);
        mb.AddIcoSphere(2.0f, 0);
    }

    // Legs: thighs under the shorts and chunky sneakers (socks and soles below).
    for (int side = 0; side < 2; ++side) {
        const FigureBone thigh = side ? FigureBone::ThighR : FigureBone::ThighL;
        const FigureBone shin = side ? FigureBone::ShinR : FigureBone::ShinL;
        const FigureBone foot = side ? FigureBone::FootR : FigureBone::FootL;
        part(thigh, at(0, -3.f, 0), st.skin);
        mb.AddCylinder(1.6f, 2.0f, 5.8f, sides, false);
        part(shin, at(0, -2.6f, 0), st.skin);
        mb.AddCylinder(1.35f, 1.65f, 5.2f, sides, false);
        part(foot, at(0, -1.05f, 1.1f), st.shoes);
        mb.AddBox({3.8f, 2.5f, 6.6f});
    }

    // Details after the silhouette: they stand out of the part under them by a pixel or less,
    // so they need neither an outline nor a shadow of their own (see Mesh::silhouetteIndexCount).
    const auto silhouette = static_cast<uint32_t>(mb.indexCount());
    part(FigureBone::Hips, at(0, -2.3f, 0), st.trim);
    mb.AddBox({10.6f, 0.7f, 6.8f},
              MeshBuilder::kBoxFront | MeshBuilder::kBoxBack | MeshBuilder::kBoxLeft | MeshBuilder::kBoxRight);
    if (!low) {
        part(FigureBone::Head, at(0, 3.1f, 4.0f), Color4::Lerp(st.skin, Color4::Black(), 0.12f));
        mb.AddBox({0.9f, 1.3f, 1.0f}, MeshBuilder::kBoxAll & ~MeshBuilder::kBoxBack);
    }
    for (float x : {-1.35f, 1.35f}) {
        // On the coarse head the face is further out (icoScale): the eyes follow it.
        part(FigureBone::Head, at(x, 4.1f, low ? 3.9f : 3.55f), Color4::Hex(0x1A1420));
        mb.AddBox({0.7f, 0.9f, 0.6f}, MeshBuilder::kBoxFront);
    }
    for (int side = 0; side < 2; ++side) {
        const FigureBone fore = side ? FigureBone::ForeArmR : FigureBone::ForeArmL;
        const FigureBone shin = side ? FigureBone::ShinR : FigureBone::ShinL;
        const FigureBone foot = side ? FigureBone::FootR : FigureBone::FootL;
        part(fore, at(0, -4.6f, 0), st.trim);
        mb.AddCylinder(1.45f, 1.45f, 1.3f, sides, false);
        if (!low) {
            part(shin, at(0, -4.9f, 0), st.trim);
            mb.AddCylinder(1.55f, 1.55f, 1.8f, 5, false);
        }
        part(foot, at(0, -2.1f, 1.25f), st.soles);
        mb.AddBox({4.0f, 0.8f, 7.0f}, MeshBuilder::kBoxAll & ~MeshBuilder::kBoxTop);
    }

    std::vector<Mat4> bindposes(bind.size());
    for (size_t i = 0; i < bind.size(); ++i) bindposes[i] = bind[i].Inverse();
    mb.SetBindPoses(std::move(bindposes));
    MeshPtr mesh = mb.BuildShared(low ? "FigureLow" : "Figure");
    mesh->silhouetteIndexCount = silhouette;
    return mesh;
}

}  // namespace

FigureParts BuildShowcaseFigure(const FigureStyle& st, Transform* parent) {
    FigureParts f;
    f.root = GameObject::Create("Figure", parent);
    f.root->SetLayer(8);  // the actors' layer
    constexpr size_t n = static_cast<size_t>(FigureBone::Count);
    std::array<Mat4, n> bind{};  // bone to figure space at the bind pose
    for (size_t i = 0; i < n; ++i) {
        const BoneDef& d = kBones[i];
        Transform* p = d.parent < 0 ? f.root->transform() : f.bones[static_cast<size_t>(d.parent)];
        GameObject* b = GameObject::Create(d.name, p);
        b->SetLayer(8);
        b->transform()->SetLocalPosition(d.local);
        f.bones[i] = b->transform();
        bind[i] = (d.parent < 0 ? Mat4::Identity() : bind[static_cast<size_t>(d.parent)]) * Mat4::Translate(d.local);
    }

    static auto material = [] {
        auto m = std::make_shared<Material>("Rim/Toon", "FigureToon");
        m->SetFloat("_OutLineRange", 0.03f);
        m->SetFloat("_Flat", 1.f);
        return m;
    }();
    auto* skin = f.root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = FigureMesh(st, bind, false);
    skin->lods.push_back({FigureMesh(st, bind, true), kFigureLowDetailBelow});
    skin->SetSharedMaterial(material);
    skin->bones.assign(f.bones.begin(), f.bones.end());
    skin->rootBone = f.bone(FigureBone::Hips);
    skin->localBounds = {{0, 2, 0}, {14, 22, 14}};
    f.skin = skin;
    f.root->transform()->SetLocalScale({st.scale, st.scale, st.scale});
    return f;
}

void PoseShowcaseFigure(const FigureParts& f, FigurePose pose, float phase) {
    auto rot = [&](FigureBone b, float x, float y, float z) { f.bone(b)->SetLocalRotation(Quat::Euler(x, y, z)); };
    for (Transform* b : f.bones) b->SetLocalRotation(Quat::Identity());
    const float s = std::sin(phase * 2.f * Mathf::PI);
    switch (pose) {
        case FigurePose::Stand:
            rot(FigureBone::UpperArmL, 0, 0, -8);
            rot(FigureBone::UpperArmR, 0, 0, 8);
            break;
        case FigurePose::Run:
            rot(FigureBone::Spine, 12, 0, 0);
            rot(FigureBone::ThighL, -40 * s, 0, 0);
            rot(FigureBone::ThighR, 40 * s, 0, 0);
            rot(FigureBone::ShinL, 20 + 30 * std::max(0.f, s), 0, 0);
            rot(FigureBone::ShinR, 20 + 30 * std::max(0.f, -s), 0, 0);
            rot(FigureBone::UpperArmL, 45 * s, 0, -10);
            rot(FigureBone::UpperArmR, -45 * s, 0, 10);
            rot(FigureBone::ForeArmL, -60, 0, 0);
            rot(FigureBone::ForeArmR, -60, 0, 0);
            break;
        case FigurePose::Defend:
            rot(FigureBone::Hips, 0, 0, 0);
            rot(FigureBone::Spine, 10, 0, 0);
            rot(FigureBone::ThighL, -25, 0, -12);
            rot(FigureBone::ThighR, -25, 0, 12);
            rot(FigureBone::ShinL, 35, 0, 0);
            rot(FigureBone::ShinR, 35, 0, 0);
            rot(FigureBone::UpperArmL, 0, 0, -70);
            rot(FigureBone::UpperArmR, 0, 0, 70);
            rot(FigureBone::ForeArmL, 0, 0, -40);
            rot(FigureBone::ForeArmR, 0, 0, 40);
            break;
        case FigurePose::Dribble:
            rot(FigureBone::Spine, 14, 0, 0);
            rot(FigureBone::ThighL, -30 * s, 0, 0);
            rot(FigureBone::ThighR, 30 * s, 0, 0);
            rot(FigureBone::ShinL, 25, 0, 0);
            rot(FigureBone::ShinR, 25, 0, 0);
            rot(FigureBone::UpperArmR, -35, 0, 18);
            rot(FigureBone::ForeArmR, -25, 0, 0);
            rot(FigureBone::UpperArmL, 30 * s, 0, -15);
            rot(FigureBone::ForeArmL, -50, 0, 0);
            break;
        case FigurePose::Shoot:
            rot(FigureBone::UpperArmR, -160, 0, 5);
            rot(FigureBone::ForeArmR, -20, 0, 0);
            rot(FigureBone::UpperArmL, -140, 0, -15);
            rot(FigureBone::ForeArmL, -30, 0, 0);
            rot(FigureBone::ThighL, -10, 0, 0);
            rot(FigureBone::ThighR, -10, 0, 0);
            rot(FigureBone::ShinL, 15, 0, 0);
            rot(FigureBone::ShinR, 15, 0, 0);
            break;
        case FigurePose::Cheer:
            rot(FigureBone::UpperArmL, 0, 0, -150 - 10 * s);
            rot(FigureBone::UpperArmR, 0, 0, 150 + 10 * s);
            rot(FigureBone::ForeArmL, 0, 0, -20);
            rot(FigureBone::ForeArmR, 0, 0, 20);
            break;
    }
}

}  // namespace rr
