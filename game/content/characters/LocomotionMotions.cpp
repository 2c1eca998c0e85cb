// Standing, dribbling, running and sprinting.
//
// The dribbles put the ball on the floor at the moment the game's dribble sound plays: 0.45 of
// the way through the standing dribbles and halfway through the running ones (the events are
// added to these clips at start-up by name, so the names and these fractions belong together).
#include <cstdio>

#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/PoseKit.h"

namespace rr {

using namespace posekit;

std::string CharacterStates::Numbered(const char* prefix, int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", number);
    return std::string(prefix) + buf;
}

namespace {

// A four-key stride: contact, passing, and their mirrors half a cycle later.
Motion Stride(const char* name, float length, const BodyPose& contact, const BodyPose& passing) {
    Motion m(name, length, true);
    m.Key(0, contact)
        .Key(length * 0.25f, passing)
        .Key(length * 0.5f, contact.Mirrored())
        .Key(length * 0.75f, passing.Mirrored());
    return m;
}

// The legs and trunk of a stride with the right leg forward, scaled by `amp`.
BodyPose ContactLegs(float amp, float lean) {
    BodyPose p;
    Leg(p, Side::Right, -38 * amp, 14, 22 * amp);
    Leg(p, Side::Left, 30 * amp, 72 * amp, -8);
    p.pelvis = {0, -0.28f * amp, 0};
    p.Set(BoneId::Pelvis, {0, -9 * amp, 0});
    Lean(p, lean, -lean * 0.8f, 11 * amp);
    return p;
}

BodyPose PassingLegs(float amp, float lean) {
    BodyPose p;
    Leg(p, Side::Right, -4, 16, -12);
    Leg(p, Side::Left, -42 * amp, 100 * amp, 5);
    p.pelvis = {0, 0.3f * amp, 0};
    Lean(p, lean + 2, -lean * 0.8f);
    return p;
}

void SwingArms(BodyPose& p, float amp) {
    Arm(p, Side::Left, -50 * amp, 12, -78);
    Arm(p, Side::Right, 40 * amp, 12, -62);
}

void PassArms(BodyPose& p) {
    Arm(p, Side::Left, -12, 12, -85);
    Arm(p, Side::Right, -2, 12, -85);
}

// The dribbling right arm at four moments of a bounce: up with the ball, pushing, low, rising.
void DribbleArm(BodyPose& p, int phase) {
    static const float pitch[4] = {-30, -16, -20, -27};
    static const float elbow[4] = {-55, -18, -26, -45};
    Arm(p, Side::Right, pitch[phase], 18, elbow[phase], 0, 0, phase == 1 ? 30.f : 10.f);
    p.Add(BoneId::RHand, {0, -70, 0});  // palm turned down onto the ball
}

void GuardArm(BodyPose& p, float pitch = -42) { Arm(p, Side::Left, pitch, 24, -68); }

Motion Idle() {
    BodyPose a = Stance(0.2f), b = Stance(0.32f);
    Lean(b, 7, -6);
    Shrug(b, 3);
    b.pelvis.x = 0.05f;
    for (Side s : {Side::Left, Side::Right}) Arm(b, s, -12, 10, -24);
    Motion m(CharacterStates::kIdle, 2.4f, true);
    m.Key(0, a).Key(1.2f, b);
    return m;
}

Motion IdleDribble(const BodyShape& shape) {
    const float len = 0.6f, floor = len * 0.45f;
    auto base = [&](float drop, int phase) {
        BodyPose p;
        Crouch(p, drop);
        Lean(p, 16, -24, 6, 12);
        p.Set(BoneId::Pelvis, {0, -10, 0});
        p.pelvis.z = -0.25f;
        GuardArm(p);
        DribbleArm(p, phase);
        return p;
    };
    Motion m(CharacterStates::kIdleWithBallR, len, true);
    m.Key(0, base(0.62f, 0)).Key(0.12f, base(0.74f, 1)).Key(floor, base(0.7f, 2)).Key(0.45f, base(0.64f, 3));
    m.Ball(0, BallKey::BelowHand(Side::Right))
        .Ball(0.07f, BallKey::BelowHand(Side::Right), Ease::In)
        .Ball(floor, BallKey::Under(Side::Right, shape.ballRadius, 0.05f, -0.2f), Ease::Out)
        .Ball(0.52f, BallKey::BelowHand(Side::Right));
    return m;
}

Motion Run() {
    BodyPose c = ContactLegs(1, 12), p = PassingLegs(1, 12);
    SwingArms(c, 1);
    PassArms(p);
    return Stride(CharacterStates::kRun, 0.64f, c, p);
}

Motion Sprint() {
    BodyPose c = ContactLegs(1.4f, 22), p = PassingLegs(1.3f, 22);
    SwingArms(c, 1.35f);
    PassArms(p);
    return Stride(CharacterStates::kSprint, 0.5f, c, p);
}

// The running dribble: the legs of the run, the right hand bouncing the ball ahead of the
// stride, the left arm up to shield it.
Motion RunDribble(const BodyShape& shape) {
    const float len = 0.64f;
    BodyPose c = ContactLegs(0.9f, 15), p = PassingLegs(0.9f, 15);
    BodyPose k[4] = {c, p, c.Mirrored(), p.Mirrored()};
    Motion m(CharacterStates::kRunWithBallR, len, true);
    for (int i = 0; i < 4; ++i) {
        k[i].Set(BoneId::Chest, {15, 4, 0});
        GuardArm(k[i], i % 2 ? -38.f : -46.f);
        DribbleArm(k[i], i);
        m.Key(len * 0.25f * static_cast<float>(i), k[i]);
    }
    m.Ball(0, BallKey::BelowHand(Side::Right))
        .Ball(0.08f, BallKey::BelowHand(Side::Right), Ease::In)
        .Ball(len * 0.5f, BallKey::Under(Side::Right, shape.ballRadius, 0.1f, 0.9f), Ease::Out)
        .Ball(0.56f, BallKey::BelowHand(Side::Right));
    return m;
}

}  // namespace

std::vector<Motion> LocomotionMotions(const BodyShape& shape) {
    std::vector<Motion> out;
    out.push_back(Idle());
    Motion idleR = IdleDribble(shape);
    out.push_back(idleR.Mirrored(CharacterStates::kIdleWithBallL));
    out.push_back(std::move(idleR));
    out.push_back(Run());
    Motion runR = RunDribble(shape);
    out.push_back(runR.Mirrored(CharacterStates::kRunWithBallL));
    out.push_back(std::move(runR));
    out.push_back(Sprint());
    return out;
}

}  // namespace rr
