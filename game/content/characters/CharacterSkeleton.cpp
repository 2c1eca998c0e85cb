/*
 * Holds the bone table of the match characters and the arithmetic that places the bones. The table
 * gives each bone's parent and mirror. A body shape sets the skeleton's offsets from parent to
 * child, and the constructor sums these into model-space rest positions. Bind poses come from the
 * sums, while building the scene objects and solving a pose start again from the offsets. All
 * these walks are single passes in BoneId order, so they need a parent to come before its
 * children.
 */
#include "game/content/characters/CharacterSkeleton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace rr {
namespace {

struct BoneDef {
    const char* name;
    BoneId parent;  // BoneId::Count: under the model
    BoneId mirror;
};

// The end marker doubles as "no bone above". It is not a row of the table, so it must be turned
// into -1 before anything is indexed with it.
constexpr BoneId kModel = BoneId::Count;

// Rows are looked up by BoneId value, so their order must match the enum exactly.
constexpr std::array<BoneDef, kBoneCount> kBones = {{
    {"Bip001 Pelvis", kModel, BoneId::Pelvis},
    {"Bip001 Spine", BoneId::Pelvis, BoneId::Spine},
    {"Bip001 Spine1", BoneId::Spine, BoneId::Chest},
    {"Bip001 Neck", BoneId::Chest, BoneId::Neck},
    {"Bip001 Head", BoneId::Neck, BoneId::Head},
    {"Bip001 L Clavicle", BoneId::Chest, BoneId::RClavicle},
    {"Bip001 L UpperArm", BoneId::LClavicle, BoneId::RUpperArm},
    {"Bip001 L Forearm", BoneId::LUpperArm, BoneId::RForearm},
    {"Bip001 L Hand", BoneId::LForearm, BoneId::RHand},
    {"Bip001 R Clavicle", BoneId::Chest, BoneId::LClavicle},
    {"Bip001 R UpperArm", BoneId::RClavicle, BoneId::LUpperArm},
    {"Bip001 R Forearm", BoneId::RUpperArm, BoneId::LForearm},
    {"Bip001 R Hand", BoneId::RForearm, BoneId::LHand},
    {"Bip001 L Thigh", BoneId::Pelvis, BoneId::RThigh},
    {"Bip001 L Calf", BoneId::LThigh, BoneId::RCalf},
    {"Bip001 L Foot", BoneId::LCalf, BoneId::RFoot},
    {"Bip001 R Thigh", BoneId::Pelvis, BoneId::LThigh},
    {"Bip001 R Calf", BoneId::RThigh, BoneId::LCalf},
    {"Bip001 R Foot", BoneId::RCalf, BoneId::LFoot},
    {"Basketball", kModel, BoneId::Ball},
}};

}  // namespace

const char* BoneName(BoneId b) { return kBones[static_cast<size_t>(ToIndex(b))].name; }
BoneId MirrorBone(BoneId b) { return kBones[static_cast<size_t>(ToIndex(b))].mirror; }

// Callers test for a negative result before they use it as an index.
int Skeleton::Parent(BoneId b) {
    BoneId p = kBones[static_cast<size_t>(ToIndex(b))].parent;
    return p == kModel ? -1 : ToIndex(p);
}

BodyShape BodyShape::Of(SizeClass size) {
    BodyShape s;
    s.size = size;
    if (size == SizeClass::Large) {
        // With the display scale of 3.2 against 3 this makes the large class about 10% taller
        // and 15% broader on the court: the legs and the trunk grow a little, the build a lot.
        s.legScale = 1.04f;
        s.torsoScale = 1.04f;
        s.girth = 1.1f;
        s.shoulder = 1.08f;
        s.displayScale = 3.2f;
    }
    // Worked out after the class has chosen its display scale, so that radius times scale is 3 for
    // both: 1 for small, 0.9375 for large.
    s.ballRadius = 3.f / s.displayScale;
    return s;
}

Skeleton::Skeleton(const BodyShape& shape) : shape_(shape) {
    const float L = shape.legScale, T = shape.torsoScale, S = shape.shoulder;
    auto set = [&](BoneId b, Vec3 v) { offset_[static_cast<size_t>(ToIndex(b))] = v; };
    // The pelvis stands on the legs: hip joint 0.15 below it, then thigh 2.0 and shin 1.95, and
    // the ankle 0.5 above the floor where the sneaker's sole meets it.
    const float thigh = 2.f * L, shin = 1.95f * L;
    set(BoneId::Pelvis, {0, 0.5f + shin + thigh + 0.15f, 0});
    set(BoneId::Spine, {0, 0.55f * T, 0});
    set(BoneId::Chest, {0, 1.f * T, 0});
    set(BoneId::Neck, {0, 1.25f * T, 0});
    set(BoneId::Head, {0, 0.35f * T, 0});
    // Arm lengths take no scale, so both classes share them in model units; shoulder spread only
    // moves the arms outwards, and the hips widen with girth.
    for (int side = 0; side < 2; ++side) {
        const float x = side ? 1.f : -1.f;  // right is +x
        set(side ? BoneId::RClavicle : BoneId::LClavicle, {0.3f * x * S, 1.05f * T, 0});
        set(side ? BoneId::RUpperArm : BoneId::LUpperArm, {1.15f * x * S, 0, 0});
        set(side ? BoneId::RForearm : BoneId::LForearm, {0, -1.55f, 0});
        set(side ? BoneId::RHand : BoneId::LHand, {0, -1.45f, 0});
        set(side ? BoneId::RThigh : BoneId::LThigh, {0.62f * x * shape.girth, -0.15f, 0});
        set(side ? BoneId::RCalf : BoneId::LCalf, {0, -thigh, 0});
        set(side ? BoneId::RFoot : BoneId::LFoot, {0, -shin, 0});
    }
    // At rest the ball sits by the right hand; clips that carry it move it.
    set(BoneId::Ball, {1.6f * S, 3.1f, 0.5f});

    // Needs every offset set first. For the small class the pelvis rests at 4.6, the chest at 4.6
    // + 0.55 + 1 = 6.15, and the foot at 4.6 - 0.15 - 2 - 1.95 = 0.5.
    for (int i = 0; i < kBoneCount; ++i) {
        int p = Parent(static_cast<BoneId>(i));  // parents come before their children above
        rest_[static_cast<size_t>(i)] =
            offset_[static_cast<size_t>(i)] + (p >= 0 ? rest_[static_cast<size_t>(p)] : Vec3{});
    }
}

std::vector<Mat4> Skeleton::BindPoses() const {
    std::vector<Mat4> out;
    out.reserve(kBoneCount);
    // With no turn at rest, the inverse of a bone's matrix is just the opposite translation.
    for (const Vec3& r : rest_) out.push_back(Mat4::Translate(-r));
    return out;
}

std::vector<Transform*> Skeleton::Build(Transform* model) const {
    std::vector<Transform*> bones(kBoneCount, nullptr);
    for (int i = 0; i < kBoneCount; ++i) {
        int p = Parent(static_cast<BoneId>(i));
        Transform* parent = p >= 0 ? bones[static_cast<size_t>(p)] : model;
        GameObject* obj = GameObject::Create(BoneName(static_cast<BoneId>(i)), parent);
        obj->transform()->SetLocalPosition(offset_[static_cast<size_t>(i)]);
        bones[static_cast<size_t>(i)] = obj->transform();
    }
    return bones;
}

Skeleton::Frame Skeleton::Solve(const std::array<Quat, kBoneCount>& local, const Vec3& pelvisMove) const {
    Frame f;
    for (int i = 0; i < kBoneCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        int p = Parent(static_cast<BoneId>(i));
        Vec3 off = offset_[k];
        // The ball hangs from the model, so this shift carries the whole body but leaves the ball
        // behind.
        if (i == ToIndex(BoneId::Pelvis)) off += pelvisMove;
        if (p < 0) {
            f.position[k] = off;
            f.rotation[k] = local[k];
        } else {
            const size_t q = static_cast<size_t>(p);
            // The parent's turn swings the offset; a bone's own turn moves only its children. An
            // upper arm turned 90 degrees about x takes the forearm's offset from (0, -1.55, 0) to
            // (0, 0, -1.55).
            f.position[k] = f.position[q] + f.rotation[q] * off;
            // Normalised at each link so that rounding does not build up down the chain.
            f.rotation[k] = (f.rotation[q] * local[k]).Normalized();
        }
    }
    return f;
}

}  // namespace rr
