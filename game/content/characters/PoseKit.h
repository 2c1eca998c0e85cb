#pragma once
// The small vocabulary the motions are written in: legs, arms, crouches and the athletic stance.
//
// Angle conventions (the model faces +z, right is +x, every bone unturned at rest):
// - pitch (x): negative swings a hanging limb forward (an arm raised to the front is -90, straight
//   up -180); positive swings it back. For a knee, positive bends the shin back.
// - out (z, signed by side): raises an arm or leg away from the body sideways.
// - yaw (y): positive turns toward the character's right.
#include <cmath>

#include "game/content/characters/BodyMotion.h"

namespace rr::posekit {

inline float S(Side s) { return static_cast<float>(s); }
inline BoneId Pick(Side s, BoneId left, BoneId right) { return s == Side::Right ? right : left; }

// Thigh, shin and foot of one leg. `ankle` turns the foot (negative lifts the toes).
inline void Leg(BodyPose& p, Side s, float hip, float knee, float ankle, float out = 0, float yaw = 0) {
    p.Set(Pick(s, BoneId::LThigh, BoneId::RThigh), {hip, yaw * S(s), out * S(s)});
    p.Set(Pick(s, BoneId::LCalf, BoneId::RCalf), {knee, 0, 0});
    p.Set(Pick(s, BoneId::LFoot, BoneId::RFoot), {ankle, 0, -out * S(s) * 0.6f});
}

// Upper arm, forearm and hand. `elbow` negative bends the forearm forward; `twist` rolls the
// upper arm about its length; `roll` turns the hand (positive turns a hanging palm to face down).
inline void Arm(BodyPose& p, Side s, float pitch, float out, float elbow, float twist = 0, float roll = 0,
                float wrist = 0) {
    p.Set(Pick(s, BoneId::LUpperArm, BoneId::RUpperArm), {pitch, twist * S(s), out * S(s)});
    p.Set(Pick(s, BoneId::LForearm, BoneId::RForearm), {elbow, 0, 0});
    p.Set(Pick(s, BoneId::LHand, BoneId::RHand), {wrist, 0, roll * S(s)});
}

// Both knees bent so that the pelvis drops by `drop` with the feet flat under the hips.
inline void Crouch(BodyPose& p, float drop, float legLength = 3.95f) {
    float c = 1.f - drop / legLength;
    c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
    const float a = std::acos(c) * 57.29578f;
    for (Side s : {Side::Left, Side::Right}) Leg(p, s, -a, 2 * a, -a);
    p.pelvis.y -= drop;
}

inline void Lean(BodyPose& p, float chestPitch, float headPitch = 0, float chestYaw = 0,
                 float spinePitch = 0) {
    p.Set(BoneId::Chest, {chestPitch, chestYaw, 0});
    p.Set(BoneId::Spine, {spinePitch, 0, 0});
    p.Set(BoneId::Head, {headPitch, 0, 0});
}

inline void Shrug(BodyPose& p, float degrees) {
    p.Set(BoneId::RClavicle, {0, 0, degrees});
    p.Set(BoneId::LClavicle, {0, 0, -degrees});
}

// Knees soft, arms hanging a little out and bent: the base of most standing poses.
inline BodyPose Stance(float crouch = 0.2f) {
    BodyPose p;
    Crouch(p, crouch);
    Lean(p, 5, -5);
    for (Side s : {Side::Left, Side::Right}) Arm(p, s, -10, 9, -18);
    return p;
}

}  // namespace rr::posekit
