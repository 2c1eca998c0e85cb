#pragma once
// Making clips by code: key poses written by bone name, turned into bone tracks.
//
//   BoneMap bones = BoneMap::FromHierarchy(*model->transform());
//   Pose stride = Pose().Turn("LeftUpLeg", {30, 0, 0}).Turn("RightUpLeg", {-30, 0, 0}).Move("Hips", {0, 1,
//   0}); Pose passing = Pose().Rest("LeftUpLeg").Rest("RightUpLeg").Move("Hips", {0, 0, 0}); auto run =
//   ClipBuilder(bones, "run01", 0.8f, true)
//                  .Key(0.0f, stride).Key(0.2f, passing).Key(0.4f, stride.Mirrored()) ...
//                  .Build();
//
// Turns and moves are relative to the bone's rest pose, so a pose reads as "the thigh 30 degrees
// forward" whatever the model's own bone offsets are. A looping clip needs no closing key: it
// blends from its last key back to its first across the seam. Dunk and other key frames are
// counted at 30 per second: ClipBuilder::Frame(12) is 0.4 s.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace rr {

class Transform;

// The bones of one model family by name: their path from the model root and their rest pose.
class BoneMap {
public:
    struct Bone {
        std::string name, path;
        BonePose rest;
    };
    // Every descendant of `root`, by its object name, with its current local values as rest.
    // The first bone found with a name keeps it; a duplicate name is logged.
    static BoneMap FromHierarchy(const Transform& root);
    void Add(std::string name, std::string path, const BonePose& rest = {});
    const Bone* Find(std::string_view name) const;
    const std::vector<Bone>& bones() const { return bones_; }

private:
    std::vector<Bone> bones_;
};

// One key pose: what some bones look like at one moment. Bones it does not mention are keyed
// by other poses of the clip, or sit at rest.
class Pose {
public:
    // Rotation: the rest rotation followed by this turn (Euler degrees about the bone's axes).
    Pose& Turn(std::string_view bone, const Vec3& eulerDegrees);
    Pose& Rotate(std::string_view bone, const Quat& localRotation);  // absolute
    // Position: the rest position plus this offset (in the parent's space).
    Pose& Move(std::string_view bone, const Vec3& offset);
    Pose& Place(std::string_view bone, const Vec3& localPosition);  // absolute
    Pose& Scale(std::string_view bone, const Vec3& localScale);
    // Keys the bone's rest rotation and position.
    Pose& Rest(std::string_view bone);

    // The left-right mirror, for the other hand's dribble: names containing `left` take `right`
    // in its place and the other way round, turns about y and z change sign, and so do
    // sideways (x) positions. Right for skeletons built symmetric about x = 0 with unturned
    // rest rotations, which is how our code-built models are made.
    Pose Mirrored(std::string_view left = "Left", std::string_view right = "Right") const;

private:
    friend class ClipBuilder;
    enum class Kind { Turn, Rotate, Move, Place, Scale, Rest };
    struct Entry {
        std::string bone;
        Kind kind;
        Vec3 v;
        Quat q;
    };
    Pose& Push(std::string_view bone, Kind kind, const Vec3& v, const Quat& q = {});
    std::vector<Entry> entries_;
};

class ClipBuilder {
public:
    ClipBuilder(const BoneMap& bones, std::string name, float lengthSeconds, bool loop);

    // Key frames counted at `fps` per second.
    static float Frame(int frame, float fps = 30.f) { return static_cast<float>(frame) / fps; }

    ClipBuilder& Key(float time, const Pose& pose);
    ClipBuilder& Event(float time, std::string method, MessageArg arg = {});

    // The clip, ready to be sampled from any thread. A pose naming a bone the map does not know
    // is logged and that key skipped.
    std::shared_ptr<AnimationClip> Build();
    // Bones named by poses that the map did not know, so far.
    const std::vector<std::string>& unknownBones() const { return unknown_; }

private:
    const BoneMap& bones_;
    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::string> unknown_;
};

}  // namespace rr
