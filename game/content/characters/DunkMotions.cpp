// The dunks: one clip per row of the dunk table, in one of six styles.
//
// The game plays a dunk in place and moves the whole character itself (Dunk and shot placement):
// along the run-up to the basket, up to the row's offset heights at its key frames (the first is
// the highest point), back to the floor at the last. The clip supplies the body: three or five
// running strides with the ball (the family's run-up, timed with its travel curve), the plant and
// take-off, the rise and tuck, the slam at the highest point, the hang or the fall, the landing.
//
// The game lifts the body evenly from the first frame to the top, so over the strides the clip
// lowers its pelvis by exactly that lift (the feet stay on the floor) and lets it go from the
// take-off: the visible rise is a jump, quick off the floor and slow into the top. At the top the
// ball must be over the rim, so the clip lifts or lowers the body a little there (a pelvis offset)
// until the hand holding the ball is exactly where the rim will be, given the height the game
// holds the body at. After the slam the ball drops through the net to the floor (kept to the
// floor's height under the lifted body) until the game releases it at the end.
#include <algorithm>
#include <array>

#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/PoseKit.h"
#include "game/content/world/CourtUnits.h"
#include "game/data/CsvRecords.h"
#include "game/gameplay/AnimationPos.h"

namespace rr {

using namespace posekit;

namespace {

enum class Style { OneHand, TwoHand, Tomahawk, Windmill, Spin, Cradle };

// By dunk id, 1 to 20; later ids take turns.
constexpr std::array<Style, 20> kStyles = {
    Style::OneHand,  Style::TwoHand, Style::Tomahawk, Style::Windmill, Style::OneHand,
    Style::Spin,     Style::TwoHand, Style::OneHand,  Style::Tomahawk, Style::Windmill,
    Style::Spin,     Style::TwoHand, Style::TwoHand,  Style::Cradle,   Style::TwoHand,
    Style::Tomahawk, Style::OneHand, Style::Cradle,   Style::Windmill, Style::Spin,
};

// Court geometry the clips aim at: the rim's height, how far in front of the basket point the
// game stops the body (its `radius`), and the ball's radius.
constexpr float kRimHeight = CourtUnits::kRimHeight;
constexpr float kAimShort = CourtUnits::kDunkStop;
constexpr float kBallRadius = CourtUnits::kBallRadius;

// The row's forward offset at key frame k (hundredths of a model unit in the table).
float ForwardOffset(const Dunk& row, size_t k) {
    if (k < row.offsetNum.size() && row.offsetNum[k].size() >= 2)
        return static_cast<float>(row.offsetNum[k][1]) / 100.f;
    return 0.f;
}

Side Other(Side s) { return s == Side::Right ? Side::Left : Side::Right; }

}  // namespace

DunkTiming DunkTimingOf(const Dunk& row) {
    DunkTiming t;
    t.len = std::max(0.8f, static_cast<float>(row.dunkActFrame) / 30.f);
    auto key = [&](size_t i, float fallback) {
        return i < row.touchFrame.size() ? static_cast<float>(row.touchFrame[i]) / 30.f : fallback;
    };
    t.top = std::clamp(key(0, t.len * 0.45f), 0.45f, t.len - 0.35f);
    t.slam = std::clamp(key(1, t.top + (t.len - t.top) * 0.3f), t.top + 0.08f, t.len - 0.25f);
    const size_t n = row.touchFrame.size();
    t.land =
        std::clamp(n >= 3 ? key(n - 1, 0.f) : t.top + (t.len - t.top) * 0.6f, t.slam + 0.08f, t.len - 0.15f);
    // The jump takes at most 0.38 s; the strides share what is left before it.
    t.takeoff = t.top - std::min(0.38f, t.top * 0.45f);
    int group = 1;
    AnimationPos::CurveSlot(row.id - 1, &group, nullptr);
    t.steps = group == 1 || group == 3 ? 3 : 5;
    return t;
}

float DunkRootHeight(const Dunk& row, float t) {
    const size_t n = row.touchFrame.size();
    if (n == 0) return 0.f;
    const float len = static_cast<float>(row.dunkActFrame) / 30.f;
    if (t > static_cast<float>(row.touchFrame[n - 1]) / 30.f) return 0.5f;  // landed: the game holds 0.5
    std::vector<Vec3> offsets(n);
    for (size_t k = 0; k < n; ++k)
        if (k < row.offsetNum.size() && !row.offsetNum[k].empty())
            offsets[k].y = static_cast<float>(row.offsetNum[k][0]) / 100.f;
    // The walk the dunk placement makes, so that clip and game agree frame by frame.
    return 3.f * AnimationPos::KeyOffset(row.touchFrame, offsets, len, t).y;
}

namespace {

class DunkWriter {
public:
    DunkWriter(const BodyShape& shape, const Dunk& row)
        : shape_(shape),
          skeleton_(shape),
          row_(row),
          t_(DunkTimingOf(row)),
          style_(kStyles[static_cast<size_t>((std::max(row.id, 1) - 1) % static_cast<int>(kStyles.size()))]),
          hang_(row.basketActID == 2),
          heavy_(row.basketActID == 3),
          hand_(row.id % 2 == 0 && (style_ == Style::OneHand || style_ == Style::Windmill) ? Side::Left
                                                                                           : Side::Right),
          motion_(CharacterStates::Numbered(CharacterStates::kDunk, row.id), t_.len, false) {}

    Motion Write() {
        const float S = shape_.displayScale;
        const float tk = t_.takeoff, top = t_.top;
        const bool twoHands = TwoHanded();
        const BallKey carry = twoHands ? BallKey::BothHands() : BallKey::Hand(hand_);
        // The game lifts the body from the first frame: on the floor the pelvis gives it back.
        auto grounded = [&](BodyPose p, float t) {
            p.pelvis.y -= DunkRootHeight(row_, t) / S;
            return p;
        };

        // The run-up. Feet alternate so that the last contact before the take-off is the drive
        // leg's (the long, low penultimate step, the gather) and the take-off foot plants at the
        // push-off.
        const int n = t_.steps;
        const float stride = tk / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            const Side front = (n - 1 - i) % 2 == 0 ? Other(hand_) : hand_;
            const bool last = i == n - 1;
            const float t0 = stride * static_cast<float>(i), mid = t0 + stride * 0.5f;
            motion_.Key(t0, grounded(Stride(front, last ? 1.25f : 1.f, last ? 0.5f : 0.f), t0));
            motion_.Key(mid, grounded(last ? Gather(1.05f, 30, 50) : Passing(front), mid));
        }
        motion_.Key(tk, grounded(Takeoff(), tk));

        // The top first: the ball over the rim decides where the pelvis is there.
        BodyPose apex = Apex();
        const float apexY = (kRimHeight + kBallRadius + 0.5f - DunkRootHeight(row_, top)) / S;
        const float apexZ = (kAimShort - 3.f * ForwardOffset(row_, 0)) / S;
        const Vec3 ballApex = Reach(apex, twoHands, apexY, apexZ);
        // The jump: off the floor fast, slowing into the top, as a thrown body does.
        const float peak = DunkRootHeight(row_, top) + S * apex.pelvis.y;
        auto airborne = [&](BodyPose p, float t) {
            const float u = (t - tk) / (top - tk);
            const float seen = peak * (1.f - (1.f - u) * (1.f - u));
            p.pelvis.y = p.pelvis.y * (1.f - u) + (seen - DunkRootHeight(row_, t)) / S;
            p.pelvis.z = p.pelvis.z * (1.f - u) + apex.pelvis.z * u;
            return p;
        };
        const float rise = tk + (top - tk) * 0.35f, windup = tk + (top - tk) * 0.75f;
        motion_.Key(rise, airborne(Rise(), rise));
        motion_.Key(windup, airborne(Windup(), windup));
        motion_.Key(top, apex);

        BodyPose slam = Slam();
        if (hang_) {
            // Both hands on the rim: lift or lower the body until they are at its height.
            Reach(slam, true, (kRimHeight + 1.f - DunkRootHeight(row_, t_.slam)) / S, apexZ - 0.3f);
        }
        motion_.Key(t_.slam, slam);
        motion_.Key((t_.slam + t_.land) * 0.5f, Drift(true));
        // Touch-down at the last key frame; then the game holds the body at 0.5 above the floor.
        motion_.Key(t_.land, grounded(Drift(false), t_.land));
        const float settled = DunkRootHeight(row_, t_.len);
        BodyPose impact = Landing(1.0f), stand = Landing(0.45f);
        impact.pelvis.y -= settled / S;
        stand.pelvis.y -= settled / S;
        motion_.Key(std::min(t_.len - 0.05f, t_.land + 0.1f), impact);
        motion_.Key(t_.len, stand);

        // The ball: carried, over the rim, down through the net, bouncing under the body.
        motion_.Ball(0, carry);
        motion_.Ball(tk, carry);
        motion_.Ball(top, carry, Ease::In);
        const float x = ballApex.x * 0.5f;
        const float through = (kRimHeight - 9.f - DunkRootHeight(row_, t_.slam)) / S;
        float t = std::min(t_.slam, top + 0.12f);
        motion_.Ball(t, BallKey::At({x, through, apexZ + 0.25f}), Ease::In);
        // Falls to the floor, bounces twice, rests; the floor is where it is under the body the
        // game holds in the air.
        auto floorAt = [&](float when) { return (kBallRadius - DunkRootHeight(row_, when)) / S; };
        const float drops[] = {0.24f, 0.22f, 0.16f, 0.12f};
        const float rebound[] = {0.f, 2.4f, 0.f, 0.8f};
        for (int i = 0; i < 4 && t < t_.len; ++i) {
            t = std::min(t_.len, t + drops[i]);
            const float y = floorAt(t) + rebound[i];
            motion_.Ball(t, BallKey::At({x, y, apexZ + 0.8f + 0.3f * static_cast<float>(i)}),
                         i % 2 ? Ease::In : Ease::Out);
        }
        if (t < t_.len) motion_.Ball(t_.len, BallKey::At({x, floorAt(t_.len), apexZ + 2.f}));
        return std::move(motion_);
    }

private:
    // Moves the pose's pelvis so that the ball (in one hand, or between both) reaches the given
    // height and forward distance; returns where the ball then is. The lift is bounded so that no
    // row's numbers can tear the body apart.
    Vec3 Reach(BodyPose& pose, bool twoHands, float y, float z) {
        Motion probe("probe", 1, false);
        probe.Key(0, pose);
        Vec3 pelvis;
        auto rot = probe.SampleRotations(0, &pelvis);
        Skeleton::Frame f = skeleton_.Solve(rot, pelvis);
        Vec3 a = twoHands ? (Motion::PalmAnchor(skeleton_, f, Side::Left) +
                             Motion::PalmAnchor(skeleton_, f, Side::Right)) *
                                0.5f
                          : Motion::PalmAnchor(skeleton_, f, hand_);
        const float dy = std::clamp(y - a.y, -2.5f, 3.f), dz = std::clamp(z - a.z, -2.f, 2.f);
        pose.pelvis.y += dy;
        pose.pelvis.z += dz;
        return {a.x, a.y + dy, a.z + dz};
    }

    void BallArm(BodyPose& p, float pitch, float out, float elbow, float wrist = 0) {
        Arm(p, hand_, pitch, out, elbow, 0, 0, wrist);
    }
    void FreeArm(BodyPose& p, float pitch, float out, float elbow) {
        Arm(p, Other(hand_), pitch, out, elbow);
    }
    void BothArms(BodyPose& p, float pitch, float out, float elbow, float wrist = 0) {
        for (Side s : {Side::Left, Side::Right}) Arm(p, s, pitch, out, elbow, 0, 0, wrist);
    }
    // The leg on the side of the free hand drives up; the other trails.
    void Legs(BodyPose& p, float leadHip, float leadKnee, float trailHip, float trailKnee, float ankle,
              float out = 0) {
        Leg(p, Other(hand_), leadHip, leadKnee, ankle, out);
        Leg(p, hand_, trailHip, trailKnee, ankle, out);
    }
    bool TwoHanded() const {
        return style_ == Style::TwoHand || style_ == Style::Spin || style_ == Style::Cradle || heavy_;
    }
    void Yaw(BodyPose& p, float deg) { p.Set(BoneId::Pelvis, {0, deg, 0}); }

    // The ball carried through the run-up: at the chest in both hands, or in the ball hand with
    // the free arm swinging against the legs.
    void CarryArms(BodyPose& p, float freeSwing) {
        if (TwoHanded()) {
            BothArms(p, -50, 10, -100);
            return;
        }
        BallArm(p, -45, 14, -95);
        FreeArm(p, freeSwing, 12, -70);
    }

    // A running stride, the `front` foot reaching forward; `amp` lengthens it, `low` sinks it.
    BodyPose Stride(Side front, float amp, float low) {
        BodyPose p;
        Leg(p, front, -38 * amp, 14, 22 * amp);
        Leg(p, Other(front), 30 * amp, 72 * amp, -8);
        p.pelvis.y = -0.28f * amp - low;
        p.Set(BoneId::Pelvis, {0, -9 * amp * posekit::S(front), 0});
        Lean(p, 16 + 8 * low, -12, 10 * amp * posekit::S(front));
        CarryArms(p, front == hand_ ? -50.f : 35.f);
        return p;
    }

    // Between two strides: on the `support` foot, the other knee swinging through.
    BodyPose Passing(Side support) {
        BodyPose p;
        Leg(p, support, -4, 16, -12);
        Leg(p, Other(support), -42, 100, 5);
        p.pelvis.y = 0.3f;
        Lean(p, 18, -12);
        CarryArms(p, -8.f);
        return p;
    }

    BodyPose Gather(float crouch, float lean, float armsBack) {
        BodyPose p;
        Crouch(p, crouch);
        Lean(p, lean, -lean * 0.7f);
        // The ball at the hip, both hands on it, arms drawn back for the jump.
        BothArms(p, armsBack * 0.4f, 12, -70);
        if (!TwoHanded()) FreeArm(p, armsBack, 14, -30);
        return p;
    }

    BodyPose Takeoff() {
        BodyPose p;
        Legs(p, -35, 60, 10, 8, 40);
        p.pelvis.y = 0.35f;
        Lean(p, -4, -12);
        BothArms(p, -105, 12, -40);
        if (style_ == Style::Windmill) BallArm(p, -40, 10, -10);
        if (style_ == Style::Cradle) BallArm(p, -120, 10, -50);
        return p;
    }

    BodyPose Rise() {
        BodyPose p;
        Legs(p, -78, 108, 12, 88, 25);
        Lean(p, -8, -16);
        BothArms(p, -150, 12, -40);
        switch (style_) {
            case Style::Windmill:
                BallArm(p, 40, 10, -5);
                FreeArm(p, -120, 40, -30);
                break;
            case Style::Spin:
                Yaw(p, 150.f * (hand_ == Side::Right ? 1.f : -1.f));
                break;
            case Style::Cradle:
                BallArm(p, -150, 12, -40);
                break;
            case Style::OneHand:
            case Style::Tomahawk:
                FreeArm(p, -110, 35, -35);
                break;
            case Style::TwoHand:
                break;
        }
        return p;
    }

    BodyPose Windup() {
        BodyPose p;
        Legs(p, -70, 112, 6, 96, 25);
        Lean(p, -14, -20);
        switch (style_) {
            case Style::OneHand:
                BallArm(p, -150, 14, -75);
                FreeArm(p, -100, 42, -30);
                break;
            case Style::TwoHand:
                BothArms(p, -178, 14, -75);
                Lean(p, -20, -20);
                break;
            case Style::Tomahawk:
                BallArm(p, -200, 12, -100);
                FreeArm(p, -95, 45, -30);
                Lean(p, -24, -20);
                break;
            case Style::Windmill:
                BallArm(p, 130, 12, -5);
                FreeArm(p, -120, 40, -30);
                break;
            case Style::Spin:
                BothArms(p, -160, 14, -55);
                Yaw(p, 290.f * (hand_ == Side::Right ? 1.f : -1.f));
                break;
            case Style::Cradle:
                BothArms(p, -62, 12, -70);
                Lean(p, 6, -20);
                break;
        }
        if (heavy_ && style_ != Style::Spin) BothArms(p, -185, 14, -85);
        return p;
    }

    BodyPose Apex() {
        BodyPose p;
        Legs(p, -58, 112, 4, 98, 28);
        Lean(p, -12, -24);
        // The arms reach up and forward: the body stays in front of the rim, the ball goes over it.
        if (TwoHanded()) {
            BothArms(p, -138, 8, -14);
        } else {
            BallArm(p, style_ == Style::Windmill ? 222 : -136, 8, -12);
            FreeArm(p, -110, 48, -30);
        }
        if (style_ == Style::Spin) Yaw(p, 360.f * (hand_ == Side::Right ? 1.f : -1.f));
        return p;
    }

    BodyPose Slam() {
        BodyPose p;
        if (hang_) {
            // Hanging on the rim: arms up, legs swung forward.
            BothArms(p, -172, 12, -8);
            Legs(p, -50, 40, -38, 30, 30);
            Lean(p, 2, -14);
            return p;
        }
        Lean(p, 30, -6, 0, 8);
        if (heavy_) {
            // The power slam: both hands pulled through, legs split wide.
            BothArms(p, -58, 12, -55, 40);
            Legs(p, -50, 70, 20, 70, 20, 32);
        } else if (TwoHanded()) {
            BothArms(p, -64, 10, -50, 35);
            Legs(p, -58, 45, 24, 62, 25);
        } else {
            BallArm(p, style_ == Style::Windmill ? 290 : -62, 8, -55, 40);
            FreeArm(p, -70, 50, -35);
            Legs(p, -58, 45, 24, 62, 25);
        }
        return p;
    }

    // Between the slam and the fall: a swing on the rim, or arms thrown out in the air.
    BodyPose Drift(bool early) {
        BodyPose p;
        if (hang_ && early) {
            BothArms(p, -168, 14, -10);
            Legs(p, 5, 60, 12, 70, 30);
            Lean(p, -6, -10);
            return p;
        }
        BothArms(p, early ? -70.f : -45.f, early ? 50.f : 55.f, -25);
        Legs(p, early ? -30.f : -12.f, early ? 45.f : 18.f, early ? -5.f : -6.f, early ? 50.f : 16.f, 22);
        Lean(p, 8, -6);
        return p;
    }

    BodyPose Landing(float crouch) {
        BodyPose p;
        Crouch(p, crouch);
        Lean(p, 18 + 8 * crouch, -16);
        BothArms(p, -25, 42, -50);
        Shrug(p, 8 * crouch);
        return p;
    }

    const BodyShape& shape_;
    Skeleton skeleton_;
    const Dunk& row_;
    DunkTiming t_;
    Style style_;
    bool hang_, heavy_;
    Side hand_;
    Motion motion_;
};

}  // namespace

std::vector<Motion> DunkMotions(const BodyShape& shape, const std::vector<const Dunk*>& dunks) {
    std::vector<Motion> out;
    out.reserve(dunks.size());
    for (const Dunk* row : dunks)
        if (row) out.push_back(DunkWriter(shape, *row).Write());
    return out;
}

}  // namespace rr
