/*
 * Turns key poses addressed by bone name into AnimationClip keys addressed by bone path. Pose
 * calls only append entries; names are looked up, and relative entries combined with the rest
 * values, when ClipBuilder::Key runs against the BoneMap. The builder holds that map by reference,
 * so the map must outlive every Key call. Build hands out the same clip the builder has been
 * filling, so a Key or Event call after it changes the clip already given out.
 */
#include "engine/anim/ClipBuilder.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace rr {
namespace {

// Walks depth first, a parent before its children, which decides which of two equal names is kept.
// The root itself is not in the paths: a child "Hips" with a child "Spine" gives "Hips" and
// "Hips/Spine".
void Collect(BoneMap& map, const Transform& t, const std::string& prefix) {
    for (const Transform* c : t.children()) {
        const std::string& name = c->gameObject()->name();
        std::string path = prefix.empty() ? name : prefix + "/" + name;
        if (map.Find(name)) {
            Log::Warn("bone map: a second bone named '", name, "' at '", path, "' is left out");
        } else {
            map.Add(name, path, BonePose{c->localPosition(), c->localRotation(), c->localScale()});
        }
        // Runs for a left-out duplicate too, so bones below it are still mapped, with its name in
        // their paths.
        Collect(map, *c, path);
    }
}

// `name` with its first `from` replaced by `to`; false when it has none.
bool SwapPart(std::string& name, std::string_view from, std::string_view to) {
    // An empty string is found at position 0, so without this `to` would be put in front of every
    // name.
    if (from.empty()) return false;
    size_t at = name.find(from);
    if (at == std::string::npos) return false;
    name.replace(at, from.size(), to);
    return true;
}

}  // namespace

// --- BoneMap --------------------------------------------------------------------------------------

BoneMap BoneMap::FromHierarchy(const Transform& root) {
    BoneMap map;
    Collect(map, root, "");
    return map;
}

void BoneMap::Add(std::string name, std::string path, const BonePose& rest) {
    bones_.push_back(Bone{std::move(name), std::move(path), rest});
}

// The pointer goes into bones_, so a later Add may leave it dangling.
const BoneMap::Bone* BoneMap::Find(std::string_view name) const {
    for (auto& b : bones_)
        if (b.name == name) return &b;
    return nullptr;
}

// --- Pose -----------------------------------------------------------------------------------------

Pose& Pose::Push(std::string_view bone, Kind kind, const Vec3& v, const Quat& q) {
    // Entries stay in call order and are not merged when a bone is named twice.
    entries_.push_back(Entry{std::string(bone), kind, v, q});
    return *this;
}

Pose& Pose::Turn(std::string_view bone, const Vec3& e) { return Push(bone, Kind::Turn, e); }
Pose& Pose::Rotate(std::string_view bone, const Quat& q) { return Push(bone, Kind::Rotate, {}, q); }
Pose& Pose::Move(std::string_view bone, const Vec3& o) { return Push(bone, Kind::Move, o); }
Pose& Pose::Place(std::string_view bone, const Vec3& p) { return Push(bone, Kind::Place, p); }
Pose& Pose::Scale(std::string_view bone, const Vec3& s) { return Push(bone, Kind::Scale, s); }
Pose& Pose::Rest(std::string_view bone) { return Push(bone, Kind::Rest, {}); }

Pose Pose::Mirrored(std::string_view left, std::string_view right) const {
    Pose m;
    for (const Entry& e : entries_) {
        Entry x = e;
        // The second swap runs only when the first found nothing; otherwise "LeftHand" would
        // become "RightHand" and then "LeftHand" again. A name with neither part, such as "Hips",
        // is mirrored in place.
        if (!SwapPart(x.bone, left, right)) SwapPart(x.bone, right, left);
        switch (e.kind) {
            case Kind::Turn:
                x.v = {e.v.x, -e.v.y, -e.v.z};
                break;
            case Kind::Rotate:
                // The same reflection as for Turn, on a quaternion: x and w stay, y and z change
                // sign.
                x.q = {e.q.x, -e.q.y, -e.q.z, e.q.w};
                break;
            case Kind::Move:
            case Kind::Place:
                x.v = {-e.v.x, e.v.y, e.v.z};
                break;
            case Kind::Scale:
            // Nothing to flip: Key takes the rest values of the bone under its swapped name.
            case Kind::Rest:
                break;
        }
        m.entries_.push_back(std::move(x));
    }
    return m;
}

// --- ClipBuilder ----------------------------------------------------------------------------------

ClipBuilder::ClipBuilder(const BoneMap& bones, std::string name, float lengthSeconds, bool loop)
    : bones_(bones), clip_(std::make_shared<AnimationClip>(std::move(name), lengthSeconds, loop)) {}

ClipBuilder& ClipBuilder::Key(float time, const Pose& pose) {
    for (const Pose::Entry& e : pose.entries_) {
        const BoneMap::Bone* b = bones_.Find(e.bone);
        if (!b) {
            bool known = false;
            // Each unknown name is stored once, so a bone missing from ten poses gives one warning
            // in Build.
            for (auto& u : unknown_) known = known || u == e.bone;
            if (!known) unknown_.push_back(e.bone);
            continue;
        }
        switch (e.kind) {
            case Pose::Kind::Turn:
                // The order matters: with the turn on the left it would go about the parent's axes
                // instead of the bone's own.
                clip_->AddRotationKey(b->path, time, b->rest.rotation * Quat::Euler(e.v));
                break;
            case Pose::Kind::Rotate:
                clip_->AddRotationKey(b->path, time, e.q);
                break;
            case Pose::Kind::Move:
                // A rest position of {0, 1, 0} moved by {0, 0.5, 0} is keyed at {0, 1.5, 0}.
                clip_->AddPositionKey(b->path, time, b->rest.position + e.v);
                break;
            case Pose::Kind::Place:
                clip_->AddPositionKey(b->path, time, e.v);
                break;
            case Pose::Kind::Scale:
                clip_->AddScaleKey(b->path, time, e.v);
                break;
            // Scale gets no key here, so a bone scaled by another pose needs its own Scale entry
            // to come back.
            case Pose::Kind::Rest:
                clip_->AddRotationKey(b->path, time, b->rest.rotation);
                clip_->AddPositionKey(b->path, time, b->rest.position);
                break;
        }
    }
    return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string method, MessageArg arg) {
    clip_->AddEvent(time, std::move(method), std::move(arg));
    return *this;
}

std::shared_ptr<AnimationClip> ClipBuilder::Build() {
    for (auto& u : unknown_)
        Log::Warn("clip '", clip_->name(), "': no bone named '", u, "'; its keys are skipped");
    // Empties unknownBones() as well, so a caller who wants the names must read them before Build.
    unknown_.clear();
    // Clips are built on worker threads at start-up and played on the main one.
    clip_->FinishKeys();
    return clip_;
}

}  // namespace rr
