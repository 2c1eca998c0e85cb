#pragma once
// One animation: keyed bone tracks and named events, sampled at any time.
//
// A track names its bone by the path from the model root ("Hips/Spine/Chest/Bip001 Head"; an
// empty path is the root itself) and holds up to three channels: rotation keys (slerped),
// position keys and scale keys (lerped). A channel with no keys leaves that part of the bone to
// the animator's rest pose.
//
// Clips are shared: every model of a family plays the same clip objects through its controller,
// so an event added here at start-up is heard by every instance, present and future.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Message.h"

namespace rr {

class Transform;

// A call of a named method on the animator's object when playback crosses `time`.
struct AnimationEvent {
    float time = 0.f;  // seconds into the clip; clamped to the clip's length when played
    std::string method;
    MessageArg arg;
};

struct BoneTrack {
    std::string path;
    std::vector<float> rotationTimes;
    std::vector<Quat> rotations;
    // Span i slerps from key i to key i + 1; the last one from the last key to the first (a
    // looping clip's seam). Worked out by the clip when the track is first sampled after its
    // keys changed (FinishKeys), not per key added: that was quadratic in a track's keys.
    // Read them only through the clip.
    mutable std::vector<Quat::SlerpSpan> rotationSpans;
    mutable bool rotationSpansStale = false;
    // Every rotation key the same, bit for bit (a third of the tracks played in a match): then
    // every slerp between two keys gives this one value, worked out once.
    mutable bool rotationConstant = false;
    mutable Quat rotationBetweenKeys;
    std::vector<float> positionTimes;
    std::vector<Vec3> positions;
    std::vector<float> scaleTimes;
    std::vector<Vec3> scales;

    bool HasRotation() const { return !rotations.empty(); }
    bool HasPosition() const { return !positions.empty(); }
    bool HasScale() const { return !scales.empty(); }
};

// The sampled local values of one bone; only the channels its track has are written.
struct BonePose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

class AnimationClip {
public:
    AnimationClip(std::string name, float lengthSeconds, bool loop);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void SetLength(float seconds) { length_ = seconds > 0.f ? seconds : 0.f; }
    void SetLoop(bool on) { loop_ = on; }

    // --- tracks ------------------------------------------------------------------------------
    // A key at a time that already has one replaces it.
    void AddRotationKey(std::string_view path, float time, const Quat& rotation);
    void AddPositionKey(std::string_view path, float time, const Vec3& position);
    void AddScaleKey(std::string_view path, float time, const Vec3& scale);
    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    const BoneTrack* FindTrack(std::string_view path) const;
    // Changes whenever a track is added, so animators know to bind again.
    uint32_t structureVersion() const { return structureVersion_; }
    // Changes whenever any key is added or replaced: a sample kept from before is stale.
    uint32_t keyVersion() const { return keyVersion_; }
    // Works out what sampling needs from the keys added since (the rotation spans). Sampling
    // does it by itself on first need; a clip made on one thread and played on another must
    // be finished by its maker (ClipBuilder::Build does), since sampling is otherwise read-only
    // and two threads sampling a clip that still has it to do would both write it.
    void FinishKeys() const;

    // --- events ------------------------------------------------------------------------------
    // Kept in time order. An event identical to one already there (same time, method and
    // argument) is refused and false returned: two controllers that share this clip may both be
    // walked at start-up, and a doubled event would play its sound twice.
    // Refused too (logged) while this clip's events are being sent: the list must not move
    // under the animator walking it.
    bool AddEvent(float time, std::string method, MessageArg arg = {});
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Bracket the sending of events (the animator's business).
    void BeginFiring() const { ++firing_; }
    void EndFiring() const { --firing_; }

    // --- sampling ----------------------------------------------------------------------------
    // Track `index` at `time` seconds. A looping clip wraps the time and interpolates from its
    // last key back to its first across the loop seam; a clip that does not loop holds its
    // first and last keys outside them.
    void SampleTrack(size_t index, float time, BonePose& out) const;
    // Where a track's channels were sampled last, so that the next sample, a frame on, finds
    // its keys without a search. Any value is safe: a wrong guess falls back to the search.
    struct KeyCursor {
        uint32_t rotation = 0, position = 0, scale = 0;
    };
    void SampleTrack(size_t index, float time, BonePose& out, KeyCursor& cursor) const;
    // A model's whole frame at once (the animator's): track `track` into poses[pose] for each
    // target, with its own cursor. The same values as SampleTrack one track at a time, with the
    // time wrapped once.
    struct TrackTarget {
        uint32_t track = 0, pose = 0;
        KeyCursor cursor;
    };
    void SampleTracks(float time, TrackTarget* targets, size_t count, BonePose* poses) const;
    // Poses a model directly, finding bones by path on every call: for tools, pictures and
    // tests, not for per-frame use (the animator binds once).
    void SampleInto(Transform& root, float time) const;

private:
    BoneTrack& TrackFor(std::string_view path);
    // `t` already wrapped.
    void SampleWrapped(const BoneTrack& tr, float t, BonePose& out, KeyCursor& cursor) const;
    float WrapTime(float t) const;

    std::string name_;
    float length_;
    bool loop_;
    std::vector<BoneTrack> tracks_;
    std::vector<AnimationEvent> events_;
    uint32_t structureVersion_ = 0;
    uint32_t keyVersion_ = 0;
    mutable int firing_ = 0;
};

}  // namespace rr
