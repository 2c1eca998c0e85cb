// Cheers, the disappointment, and the poses of the menus.
//
// The cheers loop for as long as the pause after a score lasts, and they are big: jumps, fist
// pumps, flexing, a roar. The menu poses ("stand" for pictures, "free" for the shop's idle) loop
// too: the shop asks for the same state again every few seconds, which continues it, so a clip
// that stopped would leave the model frozen.
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/PoseKit.h"

namespace rr {

using namespace posekit;

namespace {

using CharacterStates::Numbered;

// Takes the pose by value, so the caller's copy stays as it was: ChestPoint keys the same `point`
// once lifted by 0.2 and once as it stands. The lift adds to whatever height the stance already
// gave the pelvis.
BodyPose Up(BodyPose p, float lift) {
    p.pelvis.y += lift;
    return p;
}

// Keys sit at the start and the middle only (0 and 0.4 of 0.8 s); the way back to the first pose
// is left to the loop. The other two-key cheers are timed the same way, so a changed length needs
// its middle key moved too.
Motion FistPump() {
    BodyPose a = Stance(0.35f), b = Stance(0.15f);
    for (BodyPose* p : {&a, &b}) Arm(*p, Side::Left, 12, 22, -80);
    Arm(a, Side::Right, -140, 22, -100);
    Arm(b, Side::Right, -178, 12, -8);
    Lean(a, 8, -8);
    Lean(b, -6, -20);
    Motion m(Numbered(CharacterStates::kShow, 1), 0.8f, true);
    m.Key(0, a).Key(0.4f, Up(b, 0.25f));
    return m;
}

Motion JumpV() {
    BodyPose a = Stance(0.7f), b;
    // `b` is a bare pose, not a Stance: these two calls give it its legs for the flight, and the
    // 1.4 of lift is added only when it is keyed.
    Leg(b, Side::Left, -24, 45, 35);
    Leg(b, Side::Right, -14, 35, 35);
    Lean(a, 12, -12);
    Lean(b, -10, -25);
    for (Side s : {Side::Left, Side::Right}) {
        Arm(a, s, -20, 120, -20);
        Arm(b, s, -15, 155, -5);
    }
    Motion m(Numbered(CharacterStates::kShow, 2), 0.7f, true);
    m.Key(0, a).Key(0.35f, Up(b, 1.4f));
    return m;
}

Motion ChestPoint() {
    BodyPose thump = Stance(0.25f), thump2 = Stance(0.3f), point = Stance(0.15f);
    Lean(thump, -10, -6);
    Lean(thump2, -6, -6);
    Arm(thump, Side::Right, -70, -22, -130);
    Arm(thump2, Side::Right, -58, -18, -135);
    Arm(point, Side::Right, -172, 14, -5);
    Lean(point, -10, -32);
    for (BodyPose* p : {&thump, &thump2, &point}) Arm(*p, Side::Left, 5, 20, -60);
    Motion m(Numbered(CharacterStates::kShow, 3), 1.4f, true);
    // Two different thumps, then the point. The last two keys share one pose, lifted at 0.7 s and
    // unlifted at 1.1 s, so the body sinks back while the arm stays up.
    m.Key(0, thump).Key(0.3f, thump2).Key(0.7f, Up(point, 0.2f)).Key(1.1f, point);
    return m;
}

Motion Flex() {
    // The pelvis turns against the upper body by 0.4 of the yaw: 22 degrees above gives -8.8
    // below. Calling it with 22 and -22 twists the flex to one side and then the other.
    auto flex = [](float yaw) {
        BodyPose p = Stance(0.45f);
        Lean(p, -8, -10, yaw);
        p.Set(BoneId::Pelvis, {0, -yaw * 0.4f, 0});
        for (Side s : {Side::Left, Side::Right}) {
            Arm(p, s, 0, 88, 0);
            // The forearm bone is set directly, after Arm, so that this bend is the last one
            // written to it.
            p.Set(Pick(s, BoneId::LForearm, BoneId::RForearm), {0, 0, 105.f * S(s)});
        }
        Shrug(p, 10);
        return p;
    };
    Motion m(Numbered(CharacterStates::kShow, 4), 1.0f, true);
    m.Key(0, flex(22)).Key(0.5f, flex(-22));
    return m;
}

Motion Roar() {
    BodyPose a = Stance(0.9f), b = Stance(0.5f);
    for (BodyPose* p : {&a, &b}) {
        Lean(*p, 22, -35);
        for (Side s : {Side::Left, Side::Right}) Arm(*p, s, -35, 58, -65);
        Shrug(*p, 14);
    }
    // The loop above gives both poses the same hunch; only now does `b` get its own right leg and
    // arm. Moved before the loop, this arm would be overwritten.
    Leg(b, Side::Right, -62, 80, 0);
    Arm(b, Side::Right, -55, 62, -85);
    Motion m(Numbered(CharacterStates::kShow, 5), 0.8f, true);
    m.Key(0, a).Key(0.4f, Up(b, 0.2f));
    return m;
}

Motion Shuffle() {
    BodyPose a = Stance(0.4f);
    a.pelvis.x = 0.45f;
    a.Set(BoneId::Pelvis, {0, 0, -6});
    Leg(a, Side::Left, -10, 30, -10, 18);
    Arm(a, Side::Right, -70, 30, -60);
    Arm(a, Side::Left, -30, 60, -90);
    Lean(a, 5, -5, 14);
    a.Add(BoneId::Chest, {0, 0, 8});
    Motion m(Numbered(CharacterStates::kShow, 6), 0.8f, true);
    // The second half is the first one mirrored, so a change to `a` reaches both sides and the
    // step stays even.
    m.Key(0, a).Key(0.4f, a.Mirrored());
    return m;
}

Motion Spin() {
    Motion m(Numbered(CharacterStates::kShow, 7), 1.2f, true);
    for (int i = 0; i < 4; ++i) {
        BodyPose p = Stance(0.3f);
        // Yaws of 0, 120, 240 and 360 degrees at 0, 0.15, 0.3 and 0.45 s. Each step is under half
        // a turn, so a blend that takes the shorter way still goes round in the same direction;
        // fewer, wider steps could turn back.
        p.Set(BoneId::Pelvis, {0, 120.f * static_cast<float>(i), 0});
        for (Side s : {Side::Left, Side::Right}) Arm(p, s, -20, 80, -10);
        m.Key(0.15f * static_cast<float>(i), Up(p, i == 1 || i == 2 ? 0.3f : 0.f));
    }
    BodyPose pose = Stance(0.35f);
    // The spin's last key stands at 360, so the final pose keeps that yaw instead of unwinding to
    // 0. It is held from 0.62 to 1.08 s, and 360 faces the same way as the 0 the loop starts from
    // again.
    pose.Set(BoneId::Pelvis, {0, 360, 0});
    Arm(pose, Side::Right, -92, 8, 0);
    Arm(pose, Side::Left, 8, 25, -95);
    Lean(pose, 4, -8, -10);
    m.Key(0.62f, pose).Key(1.08f, pose);
    return m;
}

Motion Clap() {
    BodyPose open = Stance(0.3f), shut = Stance(0.2f);
    for (Side s : {Side::Left, Side::Right}) {
        Arm(open, s, -158, 28, -22);
        Arm(shut, s, -172, -6, -8);
    }
    Lean(open, -4, -18);
    Lean(shut, -8, -22);
    Motion m(Numbered(CharacterStates::kShow, 8), 0.6f, true);
    // Two claps in each loop, with keys 0.15 s apart. The gap from the last key to the end at 0.6
    // s is 0.15 s as well, so the beat carries on evenly over the loop's seam.
    m.Key(0, open).Key(0.15f, Up(shut, 0.15f)).Key(0.3f, open).Key(0.45f, Up(shut, 0.15f));
    return m;
}

Motion Lose() {
    BodyPose bend = Stance(0.9f), slump = Stance(1.0f);
    Lean(bend, 42, 28, 0, 14);
    Lean(slump, 46, 40, 0, 16);
    for (BodyPose* p : {&bend, &slump})
        for (Side s : {Side::Left, Side::Right}) Arm(*p, s, -38, 6, -8);
    Shrug(slump, -6);
    Motion m(CharacterStates::kLose, 1.2f, false);
    // Not a loop, unlike the cheers: the last key lies exactly on the clip's length, so it ends in
    // the slump.
    m.Key(0, Stance()).Key(0.45f, bend).Key(1.2f, slump);
    return m;
}

// A pose held with a slow breath: the same pose, the chest a touch higher halfway.
Motion Breathing(std::string name, const BodyPose& pose, float length = 2.4f) {
    BodyPose in = pose;
    in.pelvis.y += 0.06f;
    // Add, not Set, because the pose may already turn these bones: the crossed arms stand with the
    // head at -6, and the breath has to build on that.
    in.Add(BoneId::Chest, {-2, 0, 0});
    in.Add(BoneId::Head, {-1, 0, 0});
    Motion m(std::move(name), length, true);
    m.Key(0, pose).Key(length * 0.5f, in);
    return m;
}

// Writes the arm of one side only, so a pose can put one hand on the hip and use the other, as the
// pointing stand does. The forearm comes after Arm for the same reason as in Flex.
void HandOnHip(BodyPose& p, Side s) {
    Arm(p, s, 8, 48, 0);
    p.Set(Pick(s, BoneId::LForearm, BoneId::RForearm), {0, 0, -100.f * S(s)});
}

// The five poses are numbered 1 to 5 by hand, and the preview's line-up picks among them with `1 +
// i % 5`. Adding or dropping one means changing that expression too.
std::vector<Motion> Stands() {
    std::vector<Motion> out;
    // 1: hands on hips, chest out.
    BodyPose hips = Stance(0.15f);
    HandOnHip(hips, Side::Left);
    HandOnHip(hips, Side::Right);
    Lean(hips, -6, -4);
    out.push_back(Breathing(Numbered(CharacterStates::kStand, 1), hips));
    // 2: arms crossed.
    BodyPose crossed = Stance(0.15f);
    for (Side s : {Side::Left, Side::Right}) {
        Arm(crossed, s, -22, -10, -100, -40);
        crossed.Add(Pick(s, BoneId::LHand, BoneId::RHand), {0, 0, 20.f * S(s)});
    }
    crossed.Set(BoneId::Head, {-6, 0, 6});
    out.push_back(Breathing(Numbered(CharacterStates::kStand, 2), crossed));
    // 3: a wave.
    Motion wave(Numbered(CharacterStates::kStand, 3), 1.2f, true);
    for (int i = 0; i < 2; ++i) {
        BodyPose p = Stance(0.2f);
        Arm(p, Side::Right, -150, 36, -35, 0, i ? -25.f : 25.f);
        // The head tips against the hand: 25 for the hand goes with -4 for the head, then -25 with
        // 4.
        p.Set(BoneId::Head, {-4, 0, i ? 4.f : -4.f});
        wave.Key(0.6f * static_cast<float>(i), p);
    }
    out.push_back(std::move(wave));
    // 4: pointing at the viewer, the other hand on the hip.
    BodyPose point = Stance(0.2f);
    Arm(point, Side::Right, -90, 6, -4);
    HandOnHip(point, Side::Left);
    Lean(point, 2, -4, -14);
    out.push_back(Breathing(Numbered(CharacterStates::kStand, 4), point));
    // 5: weight on one leg, a hand behind the head.
    BodyPose cool = Stance(0.1f);
    cool.pelvis.x = 0.28f;
    cool.Set(BoneId::Pelvis, {0, 0, -5});
    Leg(cool, Side::Left, -12, 28, -14, 6);
    Arm(cool, Side::Right, -160, 62, -130);
    cool.Set(BoneId::Chest, {0, 0, 6});
    cool.Set(BoneId::Head, {-4, 8, 8});
    out.push_back(Breathing(Numbered(CharacterStates::kStand, 5), cool));
    return out;
}

std::vector<Motion> Frees() {
    std::vector<Motion> out;
    // 1: bouncing on the toes like a boxer.
    {
        Motion m(Numbered(CharacterStates::kFree, 1), 0.6f, true);
        BodyPose a = Stance(0.35f), b = Stance(0.15f);
        for (BodyPose* p : {&a, &b})
            for (Side s : {Side::Left, Side::Right}) Arm(*p, s, -55, 18, -105);
        b.pelvis.y += 0.3f;
        // The feet get an extra 25 degrees on top of the stance while the pelvis is 0.3 higher,
        // which puts the weight on the toes.
        for (Side s : {Side::Left, Side::Right}) b.Add(Pick(s, BoneId::LFoot, BoneId::RFoot), {25, 0, 0});
        m.Key(0, a).Key(0.3f, b);
        out.push_back(std::move(m));
    }
    // 2: stretching one arm across the chest, then the other.
    {
        Motion m(Numbered(CharacterStates::kFree, 2), 3.f, true);
        BodyPose a = Stance(0.2f);
        Arm(a, Side::Right, -88, -40, -5);
        Arm(a, Side::Left, -80, -5, -110, 30);
        Lean(a, 2, -2, -12);
        // Each stretch is held for 0.8 s by keying its pose twice (0.5 to 1.3, 2.0 to 2.8). The
        // loop's last 0.2 s lead back to the plain stance, as quickly as 1.3 to 1.5 does in the
        // middle.
        m.Key(0, Stance())
            .Key(0.5f, a)
            .Key(1.3f, a)
            .Key(1.5f, Stance())
            .Key(2.0f, a.Mirrored())
            .Key(2.8f, a.Mirrored());
        out.push_back(std::move(m));
    }
    // 3: hands on hips, looking around.
    {
        Motion m(Numbered(CharacterStates::kFree, 3), 3.2f, true);
        BodyPose p = Stance(0.15f);
        HandOnHip(p, Side::Left);
        HandOnHip(p, Side::Right);
        // Copies of the finished pose, so the hands stay on the hips while only the head and chest
        // turn. The chest follows by 10 degrees where the head turns 40.
        BodyPose l = p, r = p;
        l.Set(BoneId::Head, {-4, -40, 0});
        l.Add(BoneId::Chest, {0, -10, 0});
        r.Set(BoneId::Head, {-4, 40, 0});
        r.Add(BoneId::Chest, {0, 10, 0});
        m.Key(0, p).Key(0.8f, l).Key(1.4f, l).Key(2.2f, r).Key(2.8f, r);
        out.push_back(std::move(m));
    }
    // 4: shadow boxing.
    {
        Motion m(Numbered(CharacterStates::kFree, 4), 1.0f, true);
        BodyPose guard = Stance(0.4f);
        for (Side s : {Side::Left, Side::Right}) Arm(guard, s, -60, 10, -115);
        // Both punches start as copies of the guard and rewrite one arm, so the other fist stays
        // up. The guard is keyed between them and again at 0.75 s, leaving a quarter of a second
        // of rest before the loop starts over.
        BodyPose jab = guard;
        Arm(jab, Side::Left, -92, -4, -5);
        Lean(jab, 8, -8, 14);
        BodyPose cross = guard;
        Arm(cross, Side::Right, -92, -6, -5);
        Lean(cross, 10, -8, -18);
        m.Key(0, guard).Key(0.15f, jab).Key(0.35f, guard).Key(0.55f, cross).Key(0.75f, guard);
        out.push_back(std::move(m));
    }
    // 5: an easy sway from side to side.
    {
        Motion m(Numbered(CharacterStates::kFree, 5), 2.0f, true);
        BodyPose a = Stance(0.25f);
        a.pelvis.x = 0.25f;
        a.Set(BoneId::Pelvis, {0, 8, -4});
        Arm(a, Side::Left, -20, 14, -30);
        Arm(a, Side::Right, 15, 10, -20);
        a.Set(BoneId::Head, {-2, 0, 5});
        m.Key(0, a).Key(1.0f, a.Mirrored());
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace

// The body shape goes unused: these clips are the same for every body. The lists from Stands and
// Frees are temporaries, so their motions are moved out instead of copied.
std::vector<Motion> ShowMotions(const BodyShape& /*shape*/) {
    std::vector<Motion> out;
    out.push_back(FistPump());
    out.push_back(JumpV());
    out.push_back(ChestPoint());
    out.push_back(Flex());
    out.push_back(Roar());
    out.push_back(Shuffle());
    out.push_back(Spin());
    out.push_back(Clap());
    out.push_back(Lose());
    for (Motion& m : Stands()) out.push_back(std::move(m));
    for (Motion& m : Frees()) out.push_back(std::move(m));
    return out;
}

}  // namespace rr
