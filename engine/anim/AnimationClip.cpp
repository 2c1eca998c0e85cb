/*
 * Stores keyed tracks and events in time order and turns a time into bone values. Adding a key
 * finds or creates the track, bumps the version counters and, for rotations, marks the slerp spans
 * stale; PrepareSpans rebuilds them through FinishKeys or at the next sample. Every sampling call
 * wraps the time once, then goes through SampleWrapped, which runs SampleKeys on each channel that
 * has keys. SampleKeys deals with the ends and the loop seam itself and leaves the inside to
 * FindSegment, whose hint lives in the caller's cursor.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace rr {
namespace {

template <typename T>
void InsertKey(std::vector<float>& times, std::vector<T>& values, float time, const T& value) {
    // Times and values are parallel arrays, with times strictly rising. With times {0, 1, 2}, a
    // key at 1 overwrites values[1], while one at 1.5 goes in at index 2 of both. The index is
    // taken first because inserting into times invalidates the iterator.
    auto it = std::lower_bound(times.begin(), times.end(), time);
    size_t i = static_cast<size_t>(it - times.begin());
    if (it != times.end() && *it == time) {
        values[i] = value;
        return;
    }
    times.insert(it, time);
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(i), value);
}

// Rotations slerp through their key's prepared span (the same bits as slerping the two keys).
struct RotationKeys {
    const BoneTrack& track;
    // Between() gives one value wherever it is asked: no need to find the keys.
    bool Constant() const { return track.rotationConstant; }
    Quat operator()(size_t i) const { return track.rotations[i]; }
    Quat Between(size_t i, size_t j, float u) const {
        (void)j;
        if (track.rotationConstant) return track.rotationBetweenKeys;
        // The second key is already built into span i, so j is not needed; for the last key that
        // span leads back to key 0.
        return Quat::Slerp(track.rotations[i], track.rotationSpans[i], u);
    }
};
struct VectorKeys {
    const std::vector<Vec3>& values;
    static constexpr bool Constant() { return false; }
    Vec3 operator()(size_t i) const { return values[i]; }
    Vec3 Between(size_t i, size_t j, float u) const { return Vec3::LerpUnclamped(values[i], values[j], u); }
};

// The key i with times[i] <= t < times[i + 1], for t strictly inside the keys (times rise
// strictly): the hint's segment or the next one, else a search. The very index the search gives.
inline size_t FindSegment(const std::vector<float>& times, float t, uint32_t& hint) {
    const size_t n = times.size();
    // Played forward a frame at a time, the last segment is nearly always the one.
    if (const size_t h = hint; h + 1 < n && times[h] <= t && t < times[h + 1]) [[likely]]
        return h;
    // Runs at most once, for the segment after the hint, which is where playback lands when it has
    // just passed a key.
    for (size_t i = hint + 1u; i < hint + 2u && i + 1 < n; ++i)
        if (times[i] <= t && t < times[i + 1]) {
            hint = static_cast<uint32_t>(i);
            return i;
        }
    // upper_bound finds the first key later than t, so the one before it starts the segment: times
    // {0, 1, 2} and t = 1 give 2 - 1 = 1. With t strictly inside the keys the subtraction cannot
    // go below zero.
    const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    hint = static_cast<uint32_t>(i);
    return i;
}

// The value of one channel at time t (already wrapped into [0, length] for a looping clip).
template <typename Keys>
auto SampleKeys(const std::vector<float>& times, const Keys& values, float t, float length, bool loop,
                uint32_t& hint) {
    const size_t n = times.size();
    if (n == 1) return values(0);
    const float first = times[0], last = times[n - 1];
    if (t <= first || t >= last) {
        if (!loop) return t <= first ? values(0) : values(n - 1);
        // Across the loop seam: from the last key to the first key of the next pass.
        const float seam = first + length - last;
        // Keys that reach both ends of the clip leave no gap to interpolate over, and dividing by
        // it would blow up.
        if (seam <= 1e-6f) return t <= first ? values(0) : values(n - 1);
        // Time since the last key, counted across the wrap. With length 2 and keys from 0.2 to 1.8
        // the seam is 0.4: t = 1.9 gives 0.1, a quarter of the way, and t = 0.1 gives 0.1 + 2 -
        // 1.8 = 0.3, three quarters.
        const float since = t >= last ? t - last : t + length - last;
        return values.Between(n - 1, 0, std::clamp(since / seam, 0.f, 1.f));
    }
    if (values.Constant()) return values.Between(0, 1, 0.f);
    const size_t i = FindSegment(times, t, hint);
    const float span = times[i + 1] - times[i];
    return values.Between(i, i + 1, span > 0.f ? (t - times[i]) / span : 0.f);
}

// Writes only the track's mutable fields, which is how const sampling can call it. A single key
// gets a span to itself, since (0 + 1) % 1 is 0.
void PrepareSpans(const BoneTrack& t) {
    t.rotationSpansStale = false;
    const size_t n = t.rotations.size();
    t.rotationSpans.resize(n);
    for (size_t i = 0; i < n; ++i)
        t.rotationSpans[i] = Quat::PrepareSlerp(t.rotations[i], t.rotations[(i + 1) % n]);
    // Compared as bytes, not with ==, so that +0 and -0 count as different and the shortcut is
    // taken only where it cannot change the result.
    t.rotationConstant = n > 0 && std::all_of(t.rotations.begin(), t.rotations.end(), [&](const Quat& q) {
                             return std::memcmp(&q, &t.rotations[0], sizeof q) == 0;
                         });
    // A slerp between two equal keys lerps by (k - k) * u, +0 for any factor in [0, 1]: the
    // same value whatever the factor (a -0 turned +0, then normalised).
    if (t.rotationConstant) t.rotationBetweenKeys = Quat::Slerp(t.rotations[0], t.rotationSpans[0], 0.5f);
}

bool SameArg(const MessageArg& a, const MessageArg& b) {
    return a.intValue == b.intValue && a.floatValue == b.floatValue && a.stringValue == b.stringValue;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(lengthSeconds > 0.f ? lengthSeconds : 0.f), loop_(loop) {}

// Adding a track may move the others in memory, so a reference returned here holds only until the
// next new path.
BoneTrack& AnimationClip::TrackFor(std::string_view path) {
    for (auto& t : tracks_)
        if (t.path == path) return t;
    tracks_.emplace_back();
    tracks_.back().path = std::string(path);
    ++structureVersion_;
    return tracks_.back();
}

const BoneTrack* AnimationClip::FindTrack(std::string_view path) const {
    for (auto& t : tracks_)
        if (t.path == path) return &t;
    return nullptr;
}

void AnimationClip::AddRotationKey(std::string_view path, float time, const Quat& rotation) {
    BoneTrack& t = TrackFor(path);
    ++keyVersion_;
    // A channel gaining its first key changes what the animator writes for the bone.
    if (t.rotations.empty()) ++structureVersion_;
    // Must come after the empty() test above, which would otherwise never see a channel's first
    // key. Keys are normalised on the way in, so the spans are built from the stored unit values.
    InsertKey(t.rotationTimes, t.rotations, time, rotation.Normalized());
    t.rotationSpansStale = true;
}

void AnimationClip::FinishKeys() const {
    for (const BoneTrack& t : tracks_)
        if (t.rotationSpansStale) PrepareSpans(t);
}

void AnimationClip::AddPositionKey(std::string_view path, float time, const Vec3& position) {
    BoneTrack& t = TrackFor(path);
    ++keyVersion_;
    if (t.positions.empty()) ++structureVersion_;
    InsertKey(t.positionTimes, t.positions, time, position);
}

void AnimationClip::AddScaleKey(std::string_view path, float time, const Vec3& scale) {
    BoneTrack& t = TrackFor(path);
    ++keyVersion_;
    if (t.scales.empty()) ++structureVersion_;
    InsertKey(t.scaleTimes, t.scales, time, scale);
}

bool AnimationClip::AddEvent(float time, std::string method, MessageArg arg) {
    if (firing_ > 0) {
        Log::Error("clip '", name_, "': event '", method, "' added while its events are being sent; ignored");
        return false;
    }
    // Times are compared exactly: the same method and argument a fraction later counts as another
    // event.
    for (auto& e : events_)
        if (e.time == time && e.method == method && SameArg(e.arg, arg)) return false;
    // upper_bound places the new event after those with an equal time, so simultaneous events are
    // sent in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, AnimationEvent{time, std::move(method), std::move(arg)});
    return true;
}

float AnimationClip::WrapTime(float t) const {
    // Times outside a clip that does not loop pass through unchanged; SampleKeys then holds the
    // first or last key.
    if (!loop_ || length_ <= 0.f) return t;
    if (t >= 0.f && t < length_) return t;
    // fmod keeps the sign of t, so negative times need the shift: with length 2, t = 5 gives 1,
    // and t = -0.5 gives -0.5 and then 1.5.
    float w = std::fmod(t, length_);
    return w < 0.f ? w + length_ : w;
}

void AnimationClip::SampleTrack(size_t index, float time, BonePose& out) const {
    KeyCursor fresh;
    SampleTrack(index, time, out, fresh);
}

void AnimationClip::SampleTrack(size_t index, float time, BonePose& out, KeyCursor& cursor) const {
    SampleWrapped(tracks_[index], WrapTime(time), out, cursor);
}

// The caller must size poses to cover every target's pose index and keep track indices within
// tracks_; neither is checked here.
void AnimationClip::SampleTracks(float time, TrackTarget* targets, size_t count, BonePose* poses) const {
    const float t = WrapTime(time);
    for (size_t i = 0; i < count; ++i) {
        TrackTarget& target = targets[i];
        SampleWrapped(tracks_[target.track], t, poses[target.pose], target.cursor);
    }
}

inline void AnimationClip::SampleWrapped(const BoneTrack& tr, float t, BonePose& out,
                                         KeyCursor& cursor) const {
    // Has to precede the rotation sample, which reads both the spans and the constant flag.
    if (tr.rotationSpansStale) PrepareSpans(tr);
    if (!tr.rotations.empty())
        out.rotation = SampleKeys(tr.rotationTimes, RotationKeys{tr}, t, length_, loop_, cursor.rotation);
    if (!tr.positions.empty())
        out.position =
            SampleKeys(tr.positionTimes, VectorKeys{tr.positions}, t, length_, loop_, cursor.position);
    if (!tr.scales.empty())
        out.scale = SampleKeys(tr.scaleTimes, VectorKeys{tr.scales}, t, length_, loop_, cursor.scale);
}

void AnimationClip::SampleInto(Transform& root, float time) const {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const BoneTrack& tr = tracks_[i];
        Transform* bone = tr.path.empty() ? &root : root.Find(tr.path);
        if (!bone) continue;
        // Filled from the bone's current values, because sampling writes only keyed channels: a
        // track with rotation keys alone then puts the bone's own position back.
        BonePose p{bone->localPosition(), bone->localRotation(), bone->localScale()};
        SampleTrack(i, time, p);
        bone->SetLocalPositionAndRotation(p.position, p.rotation);
        if (tr.HasScale()) bone->SetLocalScale(p.scale);
    }
}

}  // namespace rr
