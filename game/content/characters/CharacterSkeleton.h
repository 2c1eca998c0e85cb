#pragma once
// The bones every match character shares: twenty objects under the model, named the way the
// game looks for them ("Basketball" for the ball, "Bip001 Head" for the camera).
//
// Units are the model's own: a small player stands about 10 tall and the template's root is
// scaled by the display scale (3, or 3.2 for the large class), which makes him about 30 on the
// court. Every bone rests unturned (identity local rotation) and the skeleton is symmetric about
// x = 0, so a pose and its left-right mirror are both exact. The character faces +z; his right
// side is +x.
//
// "Basketball" is not in the arm: it hangs from the model itself and every clip that carries the
// ball moves it (down to the floor and back in a dribble, overhead in a dunk). The ball is put at
// its local zero, so wherever the clips move this bone, the ball goes.
#include <array>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace rr {

class Transform;

enum class BoneId : int {
    Pelvis,
    Spine,
    Chest,
    Neck,
    Head,
    LClavicle,
    LUpperArm,
    LForearm,
    LHand,
    RClavicle,
    RUpperArm,
    RForearm,
    RHand,
    LThigh,
    LCalf,
    LFoot,
    RThigh,
    RCalf,
    RFoot,
    Ball,
    Count
};

inline constexpr int kBoneCount = static_cast<int>(BoneId::Count);
constexpr int ToIndex(BoneId b) { return static_cast<int>(b); }

// Object names of the bones, by BoneId.
const char* BoneName(BoneId b);
// The same bone on the other side (itself for the middle bones and the ball).
BoneId MirrorBone(BoneId b);

// The two size classes of the role table (`modelType` 1 is large).
enum class SizeClass { Small, Large };

// Lengths of one size class, in model units.
struct BodyShape {
    SizeClass size = SizeClass::Small;
    float legScale = 1.f;      // thighs and shins
    float torsoScale = 1.f;    // spine, chest and neck
    float girth = 1.f;         // widths and depths of the body parts
    float shoulder = 1.f;      // shoulder spread
    float displayScale = 3.f;  // the template root's scale on the court
    float ballRadius = 1.f;    // the ball's radius (3 on the court) in these units

    static BodyShape Of(SizeClass size);
};

// The rest pose of one size class: where each bone sits under its parent, and the same in the
// model's space (no bone is turned at rest, so model-space rest positions are sums of offsets).
class Skeleton {
public:
    explicit Skeleton(const BodyShape& shape);

    const BodyShape& shape() const { return shape_; }
    // Parent bone, or -1 for the bones directly under the model (the pelvis and the ball).
    static int Parent(BoneId b);
    const Vec3& Offset(BoneId b) const { return offset_[ToIndex(b)]; }
    const Vec3& RestPosition(BoneId b) const { return rest_[ToIndex(b)]; }
    // Inverse of each bone's model-space rest matrix, in BoneId order (the mesh's bind poses).
    std::vector<Mat4> BindPoses() const;

    // Creates the bone objects under `model` at their rest pose; returns them in BoneId order.
    std::vector<Transform*> Build(Transform* model) const;

    // Model-space placement of every bone for local rotations `turns` (Euler degrees, BoneId
    // order) and a pelvis moved by `pelvisMove`: forward kinematics, for placing the ball in a
    // hand while authoring clips.
    struct Frame {
        std::array<Vec3, kBoneCount> position;
        std::array<Quat, kBoneCount> rotation;
    };
    Frame Solve(const std::array<Quat, kBoneCount>& localRotations, const Vec3& pelvisMove) const;

private:
    BodyShape shape_;
    std::array<Vec3, kBoneCount> offset_{};
    std::array<Vec3, kBoneCount> rest_{};
};

}  // namespace rr
