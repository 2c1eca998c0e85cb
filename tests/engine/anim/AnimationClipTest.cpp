// Clip sampling, the override controller and the code-side clip builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/anim/ClipBuilder.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

float YawOf(const Quat& q) {
    float y = q.EulerAngles().y;
    return y > 180.f ? y - 360.f : y;
}

// Keys: yaw 0 at 0.25 s, yaw 90 at 0.75 s; position (0,0,0) -> (10,0,0) over the same keys.
AnimationClip TwoKeyClip(bool loop) {
    AnimationClip c("swing", 1.f, loop);
    c.AddRotationKey("Hips", 0.25f, Quat::Identity());
    c.AddRotationKey("Hips", 0.75f, Quat::Euler(0, 90, 0));
    c.AddPositionKey("Hips", 0.25f, {0, 0, 0});
    c.AddPositionKey("Hips", 0.75f, {10, 0, 0});
    return c;
}

TEST(AnimationClip, SamplesAtKeysBetweenKeysAndAcrossTheLoopSeam) {
    struct Case {
        bool loop;
        float time, yaw, x;
    } cases[] = {
        {false, 0.25f, 0.f, 0.f},    // on a key
        {false, 0.75f, 90.f, 10.f},  // on the other key
        {false, 0.5f, 45.f, 5.f},    // halfway: slerp and lerp
        {false, 0.375f, 22.5f, 2.5f},
        {false, 0.f, 0.f, 0.f},    // before the first key: held
        {false, 1.f, 90.f, 10.f},  // after the last key: held
        // Looping: from the last key (0.75) back to the first (0.25 + 1) across the seam.
        {true, 1.f, 45.f, 5.f},
        {true, 0.f, 45.f, 5.f},       // the same instant as 1.0
        {true, 0.125f, 22.5f, 2.5f},  // 0.375 s past the last key of 0.5 s of seam
        {true, 1.5f, 45.f, 5.f},      // times past the length wrap
    };
    for (bool loop : {false, true}) {
        AnimationClip clip = TwoKeyClip(loop);
        for (const Case& c : cases) {
            if (c.loop != loop) continue;
            BonePose p;
            clip.SampleTrack(0, c.time, p);
            EXPECT_NEAR(YawOf(p.rotation), c.yaw, 1e-3) << "loop " << loop << " t " << c.time;
            EXPECT_NEAR(p.position.x, c.x, 1e-4) << "loop " << loop << " t " << c.time;
        }
    }
}

// The clip slerps through spans prepared as keys come in (in any order, a key replaced too);
// a sample must have the very bits of slerping its two keys, or hashes would move with it.
TEST(AnimationClip, PreparedSpansSampleTheBitsOfASlerpOfTheirKeys) {
    const Quat keys[] = {Quat::Euler(10, 0, 0), Quat::Euler(10, 0.01f, 0), Quat::Euler(-80, 170, 5),
                         Quat{0, 0, 0, -1}, Quat::Euler(0, 200, 90)};
    const float times[] = {0.f, 0.1f, 0.5f, 0.7f, 0.9f};
    for (bool loop : {false, true}) {
        AnimationClip clip("bits", 1.2f, loop);
        for (int k : {3, 0, 4, 1, 2}) clip.AddRotationKey("Hips", times[k], Quat::Euler(1, 2, 3));
        for (int k : {2, 4, 0, 3, 1}) clip.AddRotationKey("Hips", times[k], keys[k]);  // replaced
        const auto& tr = clip.tracks()[0];
        for (float t = 0.f; t < 1.2f; t += 0.0173f) {
            BonePose p;
            clip.SampleTrack(0, t, p);
            Quat want;
            if (loop && (t <= times[0] || t >= times[4])) {  // the seam, from the last key to the first
                const float since = t >= times[4] ? t - times[4] : t + 1.2f - times[4];
                const float seam = times[0] + 1.2f - times[4];
                want = Quat::Slerp(tr.rotations[4], tr.rotations[0], std::clamp(since / seam, 0.f, 1.f));
            } else if (t <= times[0] || t >= times[4]) {
                want = t <= times[0] ? tr.rotations[0] : tr.rotations[4];
            } else {
                size_t i = 0;
                while (times[i + 1] <= t) ++i;
                want = Quat::Slerp(tr.rotations[i], tr.rotations[i + 1],
                                   (t - times[i]) / (times[i + 1] - times[i]));
            }
            ASSERT_EQ(p.rotation, want) << "loop " << loop << " t " << t;
        }
        // A track whose keys are all one value (a -0 in it) takes a short cut to the same bits.
        const Quat still{-0.f, 0.6f, 0.f, 0.8f};
        for (float k : {0.2f, 0.6f, 1.f}) clip.AddRotationKey("Still", k, still);
        const auto& st = clip.tracks()[1];
        for (float t : {0.f, 0.2f, 0.41f, 0.6f, 0.93f, 1.f, 1.1f}) {
            BonePose p;
            clip.SampleTrack(1, t, p);
            Quat want = st.rotations[0];
            if (t > 0.2f && t < 1.f) want = Quat::Slerp(st.rotations[0], st.rotations[1], 0.37f);
            if (loop && (t <= 0.2f || t >= 1.f)) want = Quat::Slerp(st.rotations[2], st.rotations[0], 0.5f);
            EXPECT_EQ(std::memcmp(&p.rotation, &want, sizeof want), 0) << "loop " << loop << " t " << t;
        }
    }
}

// A cursor only spares the search for the keys: forwards frame by frame, backwards, in jumps or
// from a stale guess, the sample is the one a fresh search gives.
TEST(AnimationClip, ACursorSamplesWhatAFreshSearchDoes) {
    AnimationClip clip("walk", 2.f, true);
    for (int k = 0; k < 12; ++k) {
        const float t = k * 0.17f;
        clip.AddRotationKey("Hips", t, Quat::Euler(k * 7.f, k * 13.f, 0));
        clip.AddPositionKey("Hips", t * 0.9f, {static_cast<float>(k), 0, 0});
    }
    AnimationClip::KeyCursor cursor{7, 99, 3};  // a guess from another clip
    const float times[] = {0.01f, 0.02f, 0.3f, 0.31f, 1.9f, 0.05f, 1.2f, 1.21f, 3.7f, -0.4f, 0.5f, 0.5f};
    for (float t : times) {
        BonePose a, b;
        clip.SampleTrack(0, t, a);
        clip.SampleTrack(0, t, b, cursor);
        EXPECT_EQ(a.rotation, b.rotation) << t;
        EXPECT_EQ(a.position, b.position) << t;
    }
}

// Spans are worked out on first sample, not per key: a key added (or replaced) after the track
// was sampled, or a clip finished before sampling, must sample the slerp of its keys as they are now.
TEST(AnimationClip, KeysAddedAfterASampleOrAFinishAreSampledAsTheyAreNow) {
    struct Case {
        float time;
        float yaw;
        bool finishFirst;
    } cases[] = {
        {0.5f, 10.f, false},  // a new key between the two
        {0.5f, 10.f, true},
        {1.f, 120.f, false},  // the last key replaced
        {0.f, -40.f, true},   // a key before the first one
    };
    for (const Case& c : cases) {
        AnimationClip clip("late", 1.f, false);
        clip.AddRotationKey("Hips", 0.25f, Quat::Identity());
        clip.AddRotationKey("Hips", 1.f, Quat::Euler(0, 90, 0));
        if (c.finishFirst) clip.FinishKeys();
        BonePose p;
        clip.SampleTrack(0, 0.6f, p);
        clip.AddRotationKey("Hips", c.time, Quat::Euler(0, c.yaw, 0));
        const BoneTrack& tr = clip.tracks()[0];
        for (float t = 0.f; t <= 1.f; t += 0.0625f) {
            clip.SampleTrack(0, t, p);
            const size_t n = tr.rotationTimes.size();
            Quat want = t <= tr.rotationTimes[0] ? tr.rotations[0] : tr.rotations[n - 1];
            for (size_t i = 0; i + 1 < n; ++i)
                if (tr.rotationTimes[i] <= t && t < tr.rotationTimes[i + 1])
                    want = Quat::Slerp(
                        tr.rotations[i], tr.rotations[i + 1],
                        (t - tr.rotationTimes[i]) / (tr.rotationTimes[i + 1] - tr.rotationTimes[i]));
            EXPECT_EQ(std::memcmp(&p.rotation, &want, sizeof want), 0) << "key at " << c.time << " t " << t;
        }
    }
}

// A frame sampled at once (wrapped once, the tracks in the targets' order, each with its own
// cursor) is what sampling the tracks one by one gives, looping or not.
TEST(AnimationClip, SamplingAFrameAtOnceGivesTheTracksSampledOneByOne) {
    for (bool loop : {false, true}) {
        AnimationClip clip("dribble", 0.9f, loop);
        for (int k = 0; k < 7; ++k) {
            const float t = k * 0.13f;
            clip.AddRotationKey("Hips", t, Quat::Euler(k * 11.f, k * 5.f, 1));
            clip.AddRotationKey("Hips/Hand", t * 0.5f + 0.2f, Quat::Euler(0, 0, k * 17.f));
            clip.AddPositionKey("Ball", t, {static_cast<float>(k), 1, 0});
            clip.AddScaleKey("Hips/Hand", 0.4f, {1, 2, 1});
        }
        // The hand's track twice into one pose, the later one winning, as the animator binds.
        AnimationClip::TrackTarget targets[] = {{0, 1, {}}, {2, 0, {}}, {1, 2, {}}, {0, 2, {}}};
        for (float time : {0.f, 0.05f, 0.31f, 0.32f, 0.88f, 0.9f, 1.37f, 0.1f, 2.5f}) {
            BonePose batch[3], single[3];
            clip.SampleTracks(time, targets, std::size(targets), batch);
            for (const auto& t : targets) clip.SampleTrack(t.track, time, single[t.pose]);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(std::memcmp(&batch[i], &single[i], sizeof(BonePose)), 0)
                    << "loop " << loop << " t " << time << " pose " << i;
            }
        }
    }
}

TEST(AnimationClip, AChannelWithoutKeysIsLeftAloneAndAKeyAtTheSameTimeReplaces) {
    AnimationClip clip("turn", 1.f, false);
    clip.AddRotationKey("Hips", 0.f, Quat::Identity());
    clip.AddRotationKey("Hips", 1.f, Quat::Euler(0, 30, 0));
    clip.AddRotationKey("Hips", 1.f, Quat::Euler(0, 60, 0));
    ASSERT_EQ(clip.tracks().size(), 1u);
    EXPECT_EQ(clip.tracks()[0].rotations.size(), 2u);
    BonePose p{{1, 2, 3}, {}, {2, 2, 2}};
    clip.SampleTrack(0, 1.f, p);
    EXPECT_NEAR(YawOf(p.rotation), 60.f, 1e-3);
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
    EXPECT_EQ(p.scale, Vec3(2, 2, 2));
}

TEST(AnimationClip, AnIdenticalEventIsAddedOnceAndEventsStayInTimeOrder) {
    AnimationClip clip("runLeftDribble01", 0.8f, true);
    EXPECT_TRUE(clip.AddEvent(0.4f, "HandleClip"));
    EXPECT_FALSE(clip.AddEvent(0.4f, "HandleClip"));  // a second walk of the same shared clip
    EXPECT_TRUE(clip.AddEvent(0.4f, "HandleClip", MessageArg{1, 0.f, ""}));
    EXPECT_TRUE(clip.AddEvent(0.1f, "Step"));
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].method, "Step");
    EXPECT_FLOAT_EQ(clip.events()[2].time, 0.4f);
}

TEST(RuntimeAnimatorController, OverrideSwapsNamedClipsAndSharesTheRest) {
    auto run = std::make_shared<AnimationClip>("run01", 0.8f, true);
    auto cheer = std::make_shared<AnimationClip>("show01", 2.f, false);
    RuntimeAnimatorController base("Player");
    base.AddState("run01", run, 1.f);
    base.AddState("show01", cheer);
    base.AddState("show01b", cheer, 0.5f);  // two states, one clip
    EXPECT_EQ(base.animationClips().size(), 2u);

    auto girlCheer = std::make_shared<AnimationClip>("show01", 1.5f, false);
    auto girl = RuntimeAnimatorController::Override(base, "Girl", {{"show01", girlCheer}, {"nothing", run}});
    EXPECT_EQ(girl->name(), "Girl");
    EXPECT_EQ(girl->FindState("run01")->clip, run);
    EXPECT_EQ(girl->FindState("show01")->clip, girlCheer);
    EXPECT_EQ(girl->FindState("show01b")->clip, girlCheer);
    EXPECT_FLOAT_EQ(girl->FindState("show01b")->speed, 0.5f);
    EXPECT_EQ(base.FindState("show01")->clip, cheer);  // the base is untouched
    EXPECT_EQ(girl->animationClips().size(), 2u);
    EXPECT_EQ(girl->FindClip("run01"), run.get());

    // Replacing a state's clip drops the orphan from the clip list.
    base.AddState("show01", run);
    base.AddState("show01b", run);
    EXPECT_EQ(base.animationClips().size(), 1u);
}

class ClipBuilderTest : public test::SceneTest {};

TEST_F(ClipBuilderTest, PosesByBoneNameBecomeRestRelativeTracksAndMirror) {
    GameObject* model = GameObject::Create("Model");
    GameObject* hips = GameObject::Create("Hips", model->transform());
    hips->transform()->SetLocalPosition({0, 10, 0});
    GameObject* left = GameObject::Create("LeftArm", hips->transform());
    left->transform()->SetLocalPosition({-3, 5, 0});
    left->transform()->SetLocalRotation(Quat::Euler(0, 0, 10));  // a rest that is not identity
    GameObject* right = GameObject::Create("RightArm", hips->transform());
    right->transform()->SetLocalPosition({3, 5, 0});

    BoneMap bones = BoneMap::FromHierarchy(*model->transform());
    ASSERT_NE(bones.Find("LeftArm"), nullptr);
    EXPECT_EQ(bones.Find("LeftArm")->path, "Hips/LeftArm");

    Pose up = Pose().Turn("LeftArm", {0, 40, 0}).Move("Hips", {1, -1, 0}).Turn("Tail", {1, 0, 0});
    ClipBuilder builder(bones, "dribble", ClipBuilder::Frame(24), true);
    builder.Key(0.f, up).Key(ClipBuilder::Frame(12), up.Mirrored()).Event(0.36f, "HandleClip");
    EXPECT_EQ(builder.unknownBones(), std::vector<std::string>{"Tail"});
    auto clip = builder.Build();
    EXPECT_FLOAT_EQ(clip->length(), 0.8f);
    EXPECT_TRUE(clip->loop());
    ASSERT_EQ(clip->events().size(), 1u);

    const BoneTrack* l = clip->FindTrack("Hips/LeftArm");
    const BoneTrack* r = clip->FindTrack("Hips/RightArm");
    const BoneTrack* h = clip->FindTrack("Hips");
    ASSERT_TRUE(l && r && h);
    EXPECT_EQ(clip->FindTrack("Tail"), nullptr);  // unknown bones are skipped, not invented
    // Relative to rest: the left arm keeps its 10 degree rest roll under the turn.
    EXPECT_LT(Quat::Angle(l->rotations[0], Quat::Euler(0, 0, 10) * Quat::Euler(0, 40, 0)), 0.01f);
    // The mirror keys the right arm, turned the other way, at frame 12.
    ASSERT_EQ(r->rotations.size(), 1u);
    EXPECT_FLOAT_EQ(r->rotationTimes[0], 0.4f);
    EXPECT_LT(Quat::Angle(r->rotations[0], Quat::Euler(0, -40, 0)), 0.01f);
    // Moves add to the rest position; mirrored moves flip sideways.
    EXPECT_EQ(h->positions[0], Vec3(1, 9, 0));
    EXPECT_EQ(h->positions[1], Vec3(-1, 9, 0));
}

}  // namespace
}  // namespace rr
