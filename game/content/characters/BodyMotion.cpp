/*
 * Turns a body's key poses and a separate ball timeline into an animation clip. Key and Ball fill
 * two time-sorted lists, and Build reads them as they stand, so keys added afterwards do not reach
 * a clip already built. Body keys go to the clip builder directly, while the ball is baked:
 * SampleBall blends the body at a moment, solves the skeleton, then places the ball relative to
 * the solved hands. Both timelines share Segment, which finds the neighbouring keys and handles
 * the seam of a looping motion.
 */
#include "game/content/characters/BodyMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipBuilder.h"

namespace rr {
namespace {

// Every curve keeps 0 at 0 and 1 at 1, so the ball still meets its keys exactly. Halfway through,
// In gives 0.25, Out 0.75, and Linear and InOut 0.5.
float Shape(Ease e, float f) {
    switch (e) {
        case Ease::Linear:
            return f;
        case Ease::In:
            return f * f;
        case Ease::Out:
            return 1.f - (1.f - f) * (1.f - f);
        case Ease::InOut:
            return f * f * (3.f - 2.f * f);
    }
    return f;
}

// A reflection across x = 0 reverses each turn about y and z separately, so this holds for Euler
// angles whatever order they are combined in.
Vec3 MirrorTurn(const Vec3& e) { return {e.x, -e.y, -e.z}; }

// Paths from the model root, built from the skeleton's parents.
std::array<std::string, kBoneCount> BonePaths() {
    std::array<std::string, kBoneCount> paths;
    for (int i = 0; i < kBoneCount; ++i) {
        int p = Skeleton::Parent(static_cast<BoneId>(i));
        // Relies on each parent having a lower index than its child; otherwise the parent's path
        // would still be empty here.
        paths[static_cast<size_t>(i)] =
            p < 0 ? BoneName(static_cast<BoneId>(i))
                  : paths[static_cast<size_t>(p)] + "/" + BoneName(static_cast<BoneId>(i));
    }
    return paths;
}

}  // namespace

BodyPose BodyPose::Mirrored() const {
    BodyPose m;
    m.pelvis = {-pelvis.x, pelvis.y, pelvis.z};
    for (int i = 0; i < kBoneCount; ++i) {
        BoneId b = static_cast<BoneId>(i);
        // Reads slot i but writes the opposite bone's slot, so the result needs a separate pose:
        // mirroring in place would overwrite turns not yet read.
        m.turn[static_cast<size_t>(ToIndex(MirrorBone(b)))] = MirrorTurn(turn[static_cast<size_t>(i)]);
    }
    return m;
}

BallKey BallKey::Mirrored() const {
    BallKey k = *this;
    k.side = side == Side::Right ? Side::Left : Side::Right;
    k.position.x = -position.x;
    return k;
}

Motion::Motion(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

Motion::BodyKey::BodyKey(float t, const BodyPose& p) : time(t), pose(p) {
    for (size_t i = 0; i < turns.size(); ++i) turns[i] = Quat::Euler(p.turn[i]);
}

Motion& Motion::Key(float time, const BodyPose& pose) {
    // The search keeps the list sorted whatever order keys are added in, which Segment depends on.
    // A key at exactly the same time replaces the old one.
    auto it = std::lower_bound(body_.begin(), body_.end(), time,
                               [](const BodyKey& k, float t) { return k.time < t; });
    if (it != body_.end() && it->time == time)
        *it = BodyKey{time, pose};
    else
        body_.insert(it, BodyKey{time, pose});
    return *this;
}

Motion& Motion::Ball(float time, const BallKey& key, Ease toNext) {
    auto it = std::lower_bound(ball_.begin(), ball_.end(), time,
                               [](const BallStep& k, float t) { return k.time < t; });
    if (it != ball_.end() && it->time == time)
        *it = BallStep{time, key, toNext};
    else
        ball_.insert(it, BallStep{time, key, toNext});
    return *this;
}

Motion Motion::Mirrored(std::string name) const {
    Motion m(std::move(name), length_, loop_);
    // Times are unchanged, so appending keeps the order, and the BodyKey constructor makes new
    // rotations from the mirrored turns.
    for (const BodyKey& k : body_) m.body_.push_back({k.time, k.pose.Mirrored()});
    for (const BallStep& s : ball_) m.ball_.push_back({s.time, s.key.Mirrored(), s.ease});
    return m;
}

template <typename K>
void Motion::Segment(const std::vector<K>& keys, float time, size_t& a, size_t& b, float& f) const {
    const size_t n = keys.size();
    // An empty list also yields index 0, so callers must check for emptiness before indexing.
    a = b = 0;
    f = 0;
    if (n <= 1) return;
    float t = time;
    if (loop_ && length_ > 0) {
        t = std::fmod(t, length_);
        // fmod keeps the sign: with length 1, a time of -0.25 stays -0.25 and becomes 0.75 here.
        if (t < 0) t += length_;
    }
    const float first = keys.front().time, last = keys.back().time;
    if (t <= first || t >= last) {
        if (!loop_) {
            a = b = t <= first ? 0 : n - 1;
            return;
        }
        // The gap from the last key round to the first. With keys at 0.2 and 0.8 and length 1 it
        // is 0.4: time 0.9 gives f = 0.25, and time 0.1 gives f = 0.75.
        const float seam = first + length_ - last;
        a = n - 1;
        b = 0;
        // Keys at both 0 and the full length leave no gap, so hold an end key rather than divide
        // by zero.
        if (seam <= 1e-6f) {
            a = b = t <= first ? 0 : n - 1;
            return;
        }
        const float since = t >= last ? t - last : t + length_ - last;
        f = std::clamp(since / seam, 0.f, 1.f);
        return;
    }
    // Here t lies strictly between the first and last keys, so the scan stops before the last one
    // and i + 1 is a valid index.
    size_t i = 0;
    while (i + 1 < n && keys[i + 1].time <= t) ++i;
    a = i;
    b = i + 1;
    const float span = keys[b].time - keys[a].time;
    f = span > 0 ? (t - keys[a].time) / span : 0.f;
}

std::array<Quat, kBoneCount> Motion::SampleRotations(float time, Vec3* pelvis) const {
    std::array<Quat, kBoneCount> q;
    q.fill(Quat::Identity());
    if (pelvis) *pelvis = {};
    // Without body keys the result is the rest pose: identity turns and no pelvis offset.
    if (body_.empty()) return q;
    size_t a, b;
    float f;
    Segment(body_, time, a, b, f);
    const BodyKey &ka = body_[a], &kb = body_[b];
    const BodyPose &pa = ka.pose, &pb = kb.pose;
    for (size_t i = 0; i < static_cast<size_t>(kBoneCount); ++i)
        q[i] = Quat::Slerp(ka.turns[i], kb.turns[i], f);
    if (pelvis) *pelvis = Vec3::LerpUnclamped(pa.pelvis, pb.pelvis, f);
    return q;
}

Vec3 Motion::PalmAnchor(const Skeleton& sk, const Skeleton::Frame& fr, Side side) {
    const BoneId hand = side == Side::Right ? BoneId::RHand : BoneId::LHand;
    const size_t h = static_cast<size_t>(ToIndex(hand));
    // The palm faces the body when the arm hangs (-x for the right hand); the ball sits against
    // it, a little short of touching so that the hand's blob does not swallow it.
    const float s = static_cast<float>(side);
    // Turned by the hand's solved rotation below, so the point follows the swing. With a ball
    // radius of 1, x is -1.2 for the right hand and +1.2 for the left.
    const Vec3 local{-s * (0.3f + sk.shape().ballRadius * 0.9f), -0.5f, 0.1f};
    return fr.position[h] + fr.rotation[h] * local;
}

Vec3 Motion::Resolve(const Skeleton& sk, const BallKey& key, float keyTime,
                     const Skeleton::Frame& now) const {
    switch (key.kind) {
        case BallKey::Kind::InHand:
            return PalmAnchor(sk, now, key.side);
        case BallKey::Kind::InBothHands: {
            // Between the palms, pushed out past the hands' line so it sits in front of the chest.
            Vec3 m = (PalmAnchor(sk, now, Side::Left) + PalmAnchor(sk, now, Side::Right)) * 0.5f;
            return m;
        }
        case BallKey::Kind::At:
            return key.position;
        case BallKey::Kind::BelowHand:
        case BallKey::Kind::AboveHand: {
            const size_t h =
                static_cast<size_t>(ToIndex(key.side == Side::Right ? BoneId::RHand : BoneId::LHand));
            // The same offset at which Arm in CharacterMesh.cpp centres the mitten; move both
            // together.
            const Vec3 hand = now.position[h] + now.rotation[h] * Vec3{0, -0.42f, 0.04f};
            const float r = sk.shape().ballRadius + 0.38f;
            // The shift is along the model's axes, not the hand's, so a tilted wrist does not
            // swing the ball sideways.
            return key.kind == BallKey::Kind::BelowHand ? hand + Vec3{0, -r, 0} : hand + Vec3{0, r, 0.25f};
        }
        case BallKey::Kind::UnderHand: {
            Vec3 pelvis;
            // Solves the body at the key's time rather than the sampled time, so the spot stays
            // put while the hand moves on. Only the hand's x and z are used; the height is the
            // key's own.
            auto rot = SampleRotations(keyTime, &pelvis);
            Skeleton::Frame then = sk.Solve(rot, pelvis);
            const size_t h =
                static_cast<size_t>(ToIndex(key.side == Side::Right ? BoneId::RHand : BoneId::LHand));
            const Vec3 hand = then.position[h] + then.rotation[h] * Vec3{0, -0.42f, 0.04f};
            return {hand.x + key.position.x, key.position.y, hand.z + key.position.z};
        }
    }
    return {};
}

Vec3 Motion::SampleBall(const Skeleton& sk, float time) const {
    Vec3 pelvis;
    auto rot = SampleRotations(time, &pelvis);
    Skeleton::Frame now = sk.Solve(rot, pelvis);
    if (ball_.empty()) return sk.RestPosition(BoneId::Ball);
    size_t a, b;
    float f;
    Segment(ball_, time, a, b, f);
    // Both ends are resolved against the body as it is now, so a ball held between two InHand keys
    // of one side stays in the moving hand throughout the blend.
    const Vec3 pa = Resolve(sk, ball_[a].key, ball_[a].time, now);
    if (a == b) return pa;
    const Vec3 pb = Resolve(sk, ball_[b].key, ball_[b].time, now);
    // The earlier key's ease shapes the blend; across a loop's seam that is the last key's.
    return Vec3::LerpUnclamped(pa, pb, Shape(ball_[a].ease, f));
}

std::shared_ptr<AnimationClip> Motion::Build(const Skeleton& sk) const {
    static const std::array<std::string, kBoneCount> paths = BonePaths();
    BoneMap bones;
    for (int i = 0; i < kBoneCount; ++i) {
        BonePose rest;
        rest.position = sk.Offset(static_cast<BoneId>(i));
        bones.Add(BoneName(static_cast<BoneId>(i)), paths[static_cast<size_t>(i)], rest);
    }
    ClipBuilder builder(bones, name_, length_, loop_);
    const char* pelvisName = BoneName(BoneId::Pelvis);
    for (const BodyKey& k : body_) {
        Pose p;
        for (int i = 0; i < kBoneCount; ++i) {
            // The ball gets its positions from the baked samples below.
            if (i == ToIndex(BoneId::Ball)) continue;
            p.Turn(BoneName(static_cast<BoneId>(i)), k.pose.turn[static_cast<size_t>(i)]);
        }
        p.Move(pelvisName, k.pose.pelvis);
        builder.Key(k.time, p);
    }
    if (!ball_.empty()) {
        // The ball is sampled on a 30 Hz grid plus every key of either timeline, so the animator's
        // straight-line blend between samples never strays far from the hand.
        std::vector<float> times;
        // Rounds up so that steps are no longer than about 1/30 s: 0.51 s gives 16. The small
        // subtraction stops float error adding a step to an exact multiple, and the minimum of 1
        // avoids dividing by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(length_ * 30.f - 1e-3f)));
        for (int i = 0; i <= steps; ++i)
            times.push_back(length_ * static_cast<float>(i) / static_cast<float>(steps));
        for (const BodyKey& k : body_) times.push_back(k.time);
        for (const BallStep& s : ball_) times.push_back(s.time);
        std::sort(times.begin(), times.end());
        // Needs the sort above, since unique compares neighbours only; it merges key times that
        // nearly coincide with grid times.
        times.erase(std::unique(times.begin(), times.end(),
                                [](float x, float y) { return std::fabs(x - y) < 1e-4f; }),
                    times.end());
        const char* ballName = BoneName(BoneId::Ball);
        for (float t : times) {
            // Keys may lie outside the clip's length; they still shape the blend but get no sample
            // of their own.
            if (t < 0 || t > length_ + 1e-4f) continue;
            // A looping clip's last sample would equal its first: leave the seam to the animator.
            if (loop_ && t >= length_ - 1e-4f) continue;
            builder.Key(t, Pose().Place(ballName, SampleBall(sk, t)));
        }
    }
    return builder.Build();
}

}  // namespace rr
