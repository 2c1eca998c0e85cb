// The dunks: one clip per row of the dunk table, in one of six styles.
//
// The game plays a dunk in place and moves the whole character itself: along the run-up to the
// basket and up into the air, to the row's offset heights at its key frames (the first is the
// highest point), back to the floor after the last (Dunk and shot placement). The clip supplies
// the body: gather, take-off, tuck, the slam at the highest point, the fall and the landing. At
// the highest point the ball must be over the rim, so the clip lifts or lowers the body a little
// there (a pelvis offset) until the hand holding the ball is exactly where the rim will be, given
// the height the game holds the body at. After the slam the ball drops through the net to the
// floor (kept to the floor's height under the lifted body) until the game releases it at the end.
#include <algorithm>
#include <array>

#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/PoseKit.h"
#include "game/content/world/CourtUnits.h"
#include "game/data/CsvRecords.h"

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

struct Timing {
    float len, h, k1, k2;
};

Timing TimingOf(const Dunk& row) {
    Timing t;
    t.len = std::max(0.8f, static_cast<float>(row.dunkActFrame) / 30.f);
    auto key = [&](size_t i, float fallback) {
        return i < row.touchFrame.size() ? static_cast<float>(row.touchFrame[i]) / 30.f : fallback;
    };
    t.h = std::clamp(key(0, t.len * 0.45f), 0.45f, t.len - 0.35f);
    t.k1 = std::clamp(key(1, t.h + (t.len - t.h) * 0.3f), t.h + 0.08f, t.len - 0.25f);
    t.k2 = std::clamp(key(2, t.h + (t.len - t.h) * 0.6f), t.k1 + 0.08f, t.len - 0.15f);
    return t;
}

// The row's forward offset at key frame k (hundredths of a model unit in the table).
float ForwardOffset(const Dunk& row, size_t k) {
    if (k < row.offsetNum.size() && row.offsetNum[k].size() >= 2)
        return static_cast<float>(row.offsetNum[k][1]) / 100.f;
    return 0.f;
}

Side Other(Side s) { return s == Side::Right ? Side::Left : Side::Right; }

}  // namespace

float DunkRootHeight(const Dunk& row, float t) {
    const float len = static_cast<float>(row.dunkActFrame) / 30.f;
    const size_t n = row.touchFrame.size();
    if (n == 0) return 0.f;
    const float last = static_cast<float>(row.touchFrame[n - 1]) / 30.f;
    if (t > last) return 0.5f;  // after the last key frame the game keeps the body at 0.5
    auto height = [&](size_t k) {
        return k < row.offsetNum.size() && !row.offsetNum[k].empty()
                   ? static_cast<float>(row.offsetNum[k][0]) / 100.f
                   : 0.f;
    };
    // The game's walk over the key frames, taken as the continuous line it draws: its literal
    // reading gives the last key's height at the exact instant of a key frame (and at 0), which a
    // frame clock all but never lands on.
    if (t <= 0) return 0.f;
    float pre = 0, preTime = 0, off = height(n - 1);
    for (size_t k = 0; k <= n; ++k) {
        const float f = k < n ? static_cast<float>(row.touchFrame[k]) / 30.f : len;
        const float o = k < n ? height(k) : 0.f;
        if (t <= f && preTime < t) {
            off = pre + (o - pre) * (t - preTime) / (f - preTime);
            break;
        }
        pre = o;
        preTime = f;
    }
    return 3.f * off;
}

namespace {

class DunkWriter {
public:
    DunkWriter(const BodyShape& shape, const Dunk& row)
        : shape_(shape),
          skeleton_(shape),
          row_(row),
          t_(TimingOf(row)),
          style_(kStyles[static_cast<size_t>((std::max(row.id, 1) - 1) % static_cast<int>(kStyles.size()))]),
          hang_(row.basketActID == 2),
          heavy_(row.basketActID == 3),
          hand_(row.id % 2 == 0 && (style_ == Style::OneHand || style_ == Style::Windmill) ? Side::Left
                                                                                           : Side::Right),
          motion_(CharacterStates::Numbered(CharacterStates::kDunk, row.id), t_.len, false) {}

    Motion Write() {
        const float takeoff = std::min(0.3f, t_.h * 0.35f);
        const float rise = takeoff + (t_.h - takeoff) * 0.55f;
        const float windup = t_.h - std::min(0.16f, (t_.h - rise) * 0.6f);
        const bool twoHands =
            style_ == Style::TwoHand || style_ == Style::Spin || style_ == Style::Cradle || heavy_;
        const BallKey carry = twoHands ? BallKey::BothHands() : BallKey::Hand(hand_);

        motion_.Key(0, Gather(0.85f, 28, 35));
        motion_.Key(takeoff * 0.45f, Gather(1.1f, 34, 55));
        motion_.Key(takeoff, Takeoff());
        motion_.Key(rise, Rise());
        motion_.Key(windup, Windup());
        BodyPose apex = Apex();
        // Put the ball over the rim at the highest point.
        const float S = shape_.displayScale;
        const float apexY = (kRimHeight + kBallRadius + 0.5f - DunkRootHeight(row_, t_.h)) / S;
        const float apexZ = (kAimShort - 3.f * ForwardOffset(row_, 0)) / S;
        const Vec3 ballApex = Reach(apex, twoHands, apexY, apexZ);
        motion_.Key(t_.h, apex);

        BodyPose slam = Slam();
        if (hang_) {
            // Both hands on the rim: lift or lower the body until they are at its height.
            Reach(slam, true, (kRimHeight + 1.f - DunkRootHeight(row_, t_.k1)) / S, apexZ - 0.3f);
        }
        motion_.Key(t_.k1, slam);
        motion_.Key((t_.k1 + t_.k2) * 0.5f, Drift(true));
        motion_.Key(t_.k2, Drift(false));
        motion_.Key(std::min(t_.len - 0.05f, t_.k2 + 0.1f), Landing(1.0f));
        motion_.Key(t_.len, Landing(0.45f));

        // The ball: carried, over the rim, down through the net, bouncing under the body.
        motion_.Ball(0, twoHands ? BallKey::BothHands() : BallKey::Hand(hand_));
        motion_.Ball(takeoff, carry);
        motion_.Ball(t_.h, carry, Ease::In);
        const float x = ballApex.x * 0.5f;
        const float through = (kRimHeight - 9.f - DunkRootHeight(row_, t_.k1)) / S;
        float t = std::min(t_.k1, t_.h + 0.12f);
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
        if (TwoHanded()) {
            BothArms(p, -152, 8, -14);
        } else {
            BallArm(p, style_ == Style::Windmill ? 208 : -152, 8, -12);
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
    Timing t_;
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
