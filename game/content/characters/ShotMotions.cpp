// The shots and the knock-back.
//
// A shot turn lasts about 3 s: the game turns the shooter toward the basket over the first 0.5 s
// and lets the ball go 0.9 s or more after the start (the meter waits for the tap in slow motion),
// so the clips gather and dip first, rise to the set point by 0.8 s and hold the release pose a
// little past 1 s; what follows is the follow-through and the landing. The fade-aways lean away
// from the basket and kick a leg; the game slides the shooter back along its own curves.
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/PoseKit.h"

namespace rr {

using namespace posekit;

namespace {

enum class Fade { None, Left, Right, Back };

Motion Shot(const char* name, Fade fade) {
    const float len = 2.6f;
    Motion m(name, len, false);
    const float lean = fade == Fade::None ? 0.f : -18.f;
    const float tilt = fade == Fade::Left ? 12.f : (fade == Fade::Right ? -12.f : 0.f);

    BodyPose set = Stance(0.45f);
    Lean(set, 8, -10);
    for (Side s : {Side::Left, Side::Right}) Arm(set, s, -62, -6, -78);

    BodyPose dip = set;
    Crouch(dip, 0.95f);
    Lean(dip, 18, -18);
    for (Side s : {Side::Left, Side::Right}) Arm(dip, s, -48, -4, -88);

    // Up in the air, the ball on the right palm above the forehead, the left hand at its side.
    BodyPose rise;
    Leg(rise, Side::Left, -10, 18, 30);
    Leg(rise, Side::Right, -6, 12, 32);
    rise.pelvis.y = 1.1f;
    Lean(rise, -2 + lean * 0.5f, -12);
    rise.Set(BoneId::Spine, {0, 0, tilt});
    Arm(rise, Side::Right, -150, 6, -95, 0, 0, 10);
    Arm(rise, Side::Left, -140, 18, -85, 0, 0, 0);

    BodyPose release = rise;
    release.pelvis.y = 1.45f;
    Arm(release, Side::Right, -168, 4, -12, 0, 0, 55);  // the wrist flicks over
    Arm(release, Side::Left, -135, 28, -30);
    if (fade != Fade::None) {
        Lean(release, lean, -10);
        release.Set(BoneId::Spine, {lean * 0.4f, 0, tilt});
        release.pelvis.z = -0.6f;
        // The fade-away's kick: one leg out in front.
        Leg(release, fade == Fade::Left ? Side::Right : Side::Left, -48, 20, 30);
    }

    BodyPose follow = release;
    follow.pelvis.y = 0.6f;
    Arm(follow, Side::Right, -160, 4, -20, 0, 0, 70);

    BodyPose land = Stance(0.6f);
    Lean(land, 10, -16);
    Arm(land, Side::Right, -145, 6, -30, 0, 0, 60);
    Arm(land, Side::Left, -40, 20, -40);
    if (fade != Fade::None) land.pelvis.z = -0.5f;

    BodyPose settle = Stance(0.25f);
    if (fade != Fade::None) settle.pelvis.z = -0.3f;

    m.Key(0, set)
        .Key(0.45f, dip)
        .Key(0.78f, rise)
        .Key(1.0f, release)
        .Key(1.25f, follow)
        .Key(1.55f, land)
        .Key(len, settle);
    m.Ball(0, BallKey::BothHands())
        .Ball(0.45f, BallKey::BothHands())
        .Ball(0.78f, BallKey::AboveHand(Side::Right));
    m.Ball(1.05f, BallKey::AboveHand(Side::Right));
    return m;
}

Motion Hit() {
    Motion m(CharacterStates::kHit, 0.5f, false);
    BodyPose jolt;
    Lean(jolt, -30, -25, 0, -10);
    jolt.pelvis = {0, 0.1f, -0.45f};
    for (Side s : {Side::Left, Side::Right}) Arm(jolt, s, -75, 42, -12);
    Leg(jolt, Side::Left, -42, 35, 10);
    Leg(jolt, Side::Right, 6, 8, 0);

    BodyPose stagger;
    Crouch(stagger, 0.35f);
    Lean(stagger, -8, -10, 12);
    stagger.pelvis.z = -0.6f;
    for (Side s : {Side::Left, Side::Right}) Arm(stagger, s, -50, 72, -20);
    Leg(stagger, Side::Right, 28, 25, -10);

    BodyPose regain = Stance(0.55f);
    Lean(regain, 18, -12);
    regain.pelvis.z = -0.25f;
    m.Key(0, Stance()).Key(0.07f, jolt).Key(0.2f, stagger).Key(0.36f, regain).Key(0.5f, Stance());
    return m;
}

}  // namespace

std::vector<Motion> ShotMotions(const BodyShape& /*shape*/) {
    std::vector<Motion> out;
    out.push_back(Shot(CharacterStates::kShotUp, Fade::None));
    out.push_back(Shot(CharacterStates::kShotLeft, Fade::Left));
    out.push_back(Shot(CharacterStates::kShotRight, Fade::Right));
    out.push_back(Shot(CharacterStates::kShotDown, Fade::Back));
    out.push_back(Hit());
    return out;
}

}  // namespace rr
