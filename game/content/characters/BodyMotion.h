#pragma once
// Authoring the characters' motions in code: key poses of the whole body, and a separate
// timeline for the ball that can sit in a hand, fly free or bounce off the floor.
//
// Body keys turn every bone (Euler degrees from the unturned rest pose) and move the pelvis;
// every key names every bone, so no bone drifts between keys that forget it. The ball's keys are
// resolved by forward kinematics against the body's timeline, sampled 30 times a second, so a
// ball "in the right hand" stays in that hand however fast the arm swings (a windmill dunk), and
// one that leaves the hand starts from where the hand really is.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "game/content/characters/CharacterSkeleton.h"

namespace rr {

struct BodyPose {
    std::array<Vec3, kBoneCount> turn{};  // Euler degrees per bone (the ball's entry is unused)
    Vec3 pelvis{};                        // pelvis offset from rest, model units

    BodyPose& Set(BoneId b, const Vec3& euler) {
        turn[static_cast<size_t>(ToIndex(b))] = euler;
        return *this;
    }
    BodyPose& Add(BoneId b, const Vec3& euler) {
        turn[static_cast<size_t>(ToIndex(b))] += euler;
        return *this;
    }
    const Vec3& Get(BoneId b) const { return turn[static_cast<size_t>(ToIndex(b))]; }
    // Left and right swapped: sideways moves and turns about y and z change sign.
    BodyPose Mirrored() const;
};

// +1 for the right side (+x), -1 for the left.
enum class Side : int { Left = -1, Right = 1 };

// Where the ball is at one key.
struct BallKey {
    enum class Kind { InHand, InBothHands, At, UnderHand, BelowHand, AboveHand };
    Kind kind = Kind::At;
    Side side = Side::Right;
    Vec3 position{};  // At: model space; UnderHand: (sideways, height, forward) from the hand's middle

    static BallKey Hand(Side s) { return {Kind::InHand, s, {}}; }
    static BallKey BothHands() { return {Kind::InBothHands, Side::Right, {}}; }
    // Just under the hand, whichever way the hand is turned: the top of a dribble.
    static BallKey BelowHand(Side s) { return {Kind::BelowHand, s, {}}; }
    // Resting on the upturned hand, a little in front of it: a shot's set point.
    static BallKey AboveHand(Side s) { return {Kind::AboveHand, s, {}}; }
    static BallKey At(const Vec3& p) { return {Kind::At, Side::Right, p}; }
    // Below the hand as it stands at this key's time: the dribble's spot on the floor.
    static BallKey Under(Side s, float height, float sideways = 0, float forward = 0) {
        return {Kind::UnderHand, s, {sideways, height, forward}};
    }
    BallKey Mirrored() const;
};

// How the ball moves from one key to the next: evenly, speeding up (falling), slowing down
// (rising).
enum class Ease { Linear, In, Out, InOut };

class Motion {
public:
    Motion(std::string name, float length, bool loop);

    Motion& Key(float time, const BodyPose& pose);
    Motion& Ball(float time, const BallKey& key, Ease toNext = Ease::Linear);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    // The same motion for the other side, under another name (the left-hand dribbles).
    Motion Mirrored(std::string name) const;

    // The clip for one size class's skeleton. Clips of both classes key the same bones with the
    // same turns; only the positions (pelvis, ball) follow each skeleton's proportions.
    std::shared_ptr<AnimationClip> Build(const Skeleton& skeleton) const;

    // The body pose at `time`, interpolated the way the animator does (rotations slerped between
    // neighbouring keys, across the seam of a looping clip), and where the ball is then.
    std::array<Quat, kBoneCount> SampleRotations(float time, Vec3* pelvis) const;
    Vec3 SampleBall(const Skeleton& skeleton, float time) const;
    // The palm point that holds the ball, for a solved pose.
    static Vec3 PalmAnchor(const Skeleton& skeleton, const Skeleton::Frame& frame, Side side);

private:
    struct BodyKey {
        BodyKey(float t, const BodyPose& p);
        float time;
        BodyPose pose;
        // The pose's turns as rotations, made once: the ball is sampled thirty times a second
        // of every clip, and turning Euler angles into rotations at each sample was most of the
        // start-up's work.
        std::array<Quat, kBoneCount> turns;
    };
    struct BallStep {
        float time;
        BallKey key;
        Ease ease;
    };
    // Segment of a sorted key list around `time`: indices and the fraction between them.
    template <typename K>
    void Segment(const std::vector<K>& keys, float time, size_t& a, size_t& b, float& f) const;
    Vec3 Resolve(const Skeleton& sk, const BallKey& key, float keyTime, const Skeleton::Frame& now) const;

    std::string name_;
    float length_;
    bool loop_;
    std::vector<BodyKey> body_;
    std::vector<BallStep> ball_;
};

}  // namespace rr
