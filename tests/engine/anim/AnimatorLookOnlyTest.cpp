// A look-only animator in a scene nobody sees: it writes only the bones kept current, with the
// very bits a seen twin writes, leaves the others alone, and gives the whole pose on demand as
// the twin shows it, cross-fades and all. Everything but the pose runs as the twin's.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// The local values, bit for bit (a -0 is not a +0: the world values part ways).
struct Local {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    explicit Local(const Transform* t)
        : position(t->localPosition()), rotation(t->localRotation()), scale(t->localScale()) {}
    bool operator==(const Local& o) const {
        return std::memcmp(&position, &o.position, sizeof position) == 0 &&
               std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0 &&
               std::memcmp(&scale, &o.scale, sizeof scale) == 0;
    }
};

struct Counter : Component {
    int calls = 0;
    void Awake() override {
        RegisterMessage("OnStep", [this](const MessageArg&) { ++calls; });
    }
};

constexpr const char* kBones[] = {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Arm", "Hips/Arm/Hand"};

class AnimatorLookOnlyTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = std::make_unique<AnimationSystem>(*scene);
        // Every bone keyed by some clip and left at rest by another, positions, turns and a
        // scale, keys between frames: a cross-fade blends every channel of every bone.
        auto run = std::make_shared<AnimationClip>("run01", 0.7f, true);
        run->AddRotationKey("Hips", 0.f, Quat::Identity());
        run->AddRotationKey("Hips", 0.33f, Quat::Euler(0, 70, 5));
        run->AddRotationKey("Hips/Arm", 0.1f, Quat::Euler(40, 0, 0));
        run->AddRotationKey("Hips/Arm", 0.5f, Quat::Euler(-35, 10, 0));
        run->AddPositionKey("Hips/Arm/Hand", 0.f, {0, -3, 0});
        run->AddPositionKey("Hips/Arm/Hand", 0.4f, {0.5f, -2.5f, 1});
        run->AddEvent(0.35f, "OnStep");
        auto idle = std::make_shared<AnimationClip>("idle01", 1.3f, true);
        idle->AddRotationKey("Hips/Spine", 0.f, Quat::Euler(10, 0, 0));
        idle->AddRotationKey("Hips/Spine", 0.8f, Quat::Euler(-5, 20, 0));
        idle->AddScaleKey("Hips/Spine/Head", 0.f, {1, 1, 1});
        idle->AddScaleKey("Hips/Spine/Head", 0.6f, {1.2f, 0.9f, 1.1f});
        idle->AddPositionKey("Hips", 0.2f, {0, 9, 0.5f});
        auto dunk = std::make_shared<AnimationClip>("dunk07", 0.45f, false);
        dunk->AddRotationKey("Hips", 0.f, Quat::Euler(0, -20, 0));
        dunk->AddRotationKey("Hips", 0.45f, Quat::Euler(0, 60, 0));
        dunk->AddPositionKey("Hips", 0.45f, {0, 20, 0});
        dunk->AddRotationKey("Hips/Arm", 0.3f, Quat::Euler(-150, 0, 0));
        dunk->AddPositionKey("Hips/Arm/Hand", 0.2f, {0, -4, 0.5f});
        family = std::make_shared<RuntimeAnimatorController>("Role1");
        family->AddState("run01", run);
        family->AddState("idle01", idle);
        family->AddState("dunk07", dunk);
    }
    void TearDown() override {
        system.reset();
        SceneTest::TearDown();
    }

    struct Model {
        GameObject* root;
        Animator* animator;
        Counter* counter;
        Transform* Bone(const char* path) const { return root->transform()->Find(path); }
    };
    Model MakeModel(bool lookOnly) {
        GameObject* root = GameObject::Create("Model");
        Transform* hips = GameObject::Create("Hips", root->transform())->transform();
        hips->SetLocalPosition({0, 10, 0});
        Transform* spine = GameObject::Create("Spine", hips)->transform();
        spine->SetLocalPosition({0, 5, 0});
        GameObject::Create("Head", spine)->transform()->SetLocalPosition({0, 4, 0});
        Transform* arm = GameObject::Create("Arm", hips)->transform();
        arm->SetLocalPosition({2, 3, 0});
        GameObject::Create("Hand", arm)->transform()->SetLocalPosition({0, -3, 0});
        auto* counter = root->AddComponent<Counter>();
        auto* a = root->AddComponent<Animator>(family);
        a->SetCrossFade(0.25f);
        a->SetLookOnly(lookOnly);
        return {root, a, counter};
    }

    // States asked for frame by frame, with switches in the middle of cross-fades, a fade from a
    // fade, a clip held at its end and frames of no time.
    struct Frame {
        const char* state;
        float dt;
    };
    static std::vector<Frame> Script() {
        std::vector<Frame> f;
        auto add = [&f](const char* s, int n, float dt) {
            f.insert(f.end(), static_cast<size_t>(n), {s, dt});
        };
        add("run01", 6, 0.07f);
        add("idle01", 2, 0.05f);  // into a fade
        add("dunk07", 3, 0.06f);  // a fade from the middle of a fade
        add("dunk07", 8, 0.08f);  // to its end, then held
        add("dunk07", 2, 0.f);
        add("run01", 9, 0.09f);
        add("idle01", 12, 0.11f);
        return f;
    }

    std::unique_ptr<AnimationSystem> system;
    std::shared_ptr<RuntimeAnimatorController> family;
};

// Unseen: the kept bones (and theirs above, up to the model) match the seen twin every frame,
// the others are never touched; asked for, the whole pose is the twin's, and the frames after it
// go on as before.
TEST_F(AnimatorLookOnlyTest, UnseenItWritesTheKeptBonesAsTheTwinAndTheWholePoseWhenAsked) {
    struct Case {
        const char* kept;               // the bone read; null: nothing kept
        std::vector<const char*> also;  // the ancestors that are written with it
        int wholeEvery;                 // every so many frames the whole pose is asked for
    } cases[] = {
        {"Hips/Arm/Hand", {"Hips/Arm", "Hips"}, 4},
        {"Hips/Spine/Head", {"Hips/Spine", "Hips"}, 5},
        {nullptr, {}, 3},
    };
    scene->SetSeen(false);
    for (const Case& c : cases) {
        const std::string what = c.kept ? c.kept : "nothing kept";
        Model twin = MakeModel(false), lazy = MakeModel(true);
        if (c.kept) {
            ASSERT_TRUE(lazy.animator->KeepCurrent(lazy.Bone(c.kept))) << what;
        }
        std::vector<const char*> written;
        if (c.kept) written.push_back(c.kept);
        written.insert(written.end(), c.also.begin(), c.also.end());
        auto isWritten = [&](const char* path) {
            for (const char* w : written)
                if (std::string(w) == path) return true;
            return false;
        };
        // What the bones not written must still hold: their values when last asked for.
        std::vector<Local> alone;
        for (const char* b : kBones) alone.emplace_back(lazy.Bone(b));

        const std::vector<Frame> script = Script();
        for (size_t i = 0; i < script.size(); ++i) {
            twin.animator->Play(script[i].state);
            lazy.animator->Play(script[i].state);
            Step(1, script[i].dt);
            for (size_t k = 0; k < std::size(kBones); ++k) {
                const char* b = kBones[k];
                if (isWritten(b))
                    EXPECT_TRUE(Local(lazy.Bone(b)) == Local(twin.Bone(b)))
                        << what << ", frame " << i << ": " << b;
                else
                    EXPECT_TRUE(Local(lazy.Bone(b)) == alone[k])
                        << what << ", frame " << i << ": " << b << " written";
            }
            const float lazyTime = lazy.animator->stateTime(), twinTime = twin.animator->stateTime();
            EXPECT_EQ(std::memcmp(&lazyTime, &twinTime, sizeof(float)), 0) << what << ", frame " << i;
            EXPECT_EQ(lazy.animator->IsFinished(), twin.animator->IsFinished());
            EXPECT_EQ(lazy.counter->calls, twin.counter->calls) << what << ", frame " << i;
            if (static_cast<int>(i) % c.wholeEvery == c.wholeEvery - 1) {
                lazy.animator->WritePoseNow();
                for (size_t k = 0; k < std::size(kBones); ++k) {
                    EXPECT_TRUE(Local(lazy.Bone(kBones[k])) == Local(twin.Bone(kBones[k])))
                        << what << ", whole pose at frame " << i << ": " << kBones[k];
                    alone[k] = Local(lazy.Bone(kBones[k]));
                }
            }
        }
        EXPECT_GT(twin.counter->calls, 0) << what;
        GameObject::Destroy(twin.root);
        GameObject::Destroy(lazy.root);
        Step(1, 0.f);
    }
}

// A bone kept in the middle of play is brought up at once (a reader may read it in the same
// frame), is written from then on, and stops being written when let go; a bone of another model
// is refused. Bound again, seen again or no longer look-only, every bone is the twin's.
TEST_F(AnimatorLookOnlyTest, AKeepAskedForInPlayHoldsAtOnceUntilLetGoAndARebindOrBeingSeenWritesAll) {
    scene->SetSeen(false);
    Model twin = MakeModel(false), lazy = MakeModel(true);
    const std::vector<Frame> script = Script();
    auto step = [&](size_t i) {
        twin.animator->Play(script[i].state);
        lazy.animator->Play(script[i].state);
        Step(1, script[i].dt);
    };
    auto same = [&](const char* b) { return Local(lazy.Bone(b)) == Local(twin.Bone(b)); };
    for (size_t i = 0; i < 7; ++i) step(i);  // into the fade toward idle01
    EXPECT_FALSE(lazy.animator->KeepCurrent(twin.Bone("Hips/Arm")));
    EXPECT_FALSE(same("Hips/Arm"));
    ASSERT_TRUE(lazy.animator->KeepCurrent(lazy.Bone("Hips/Arm")));
    ASSERT_TRUE(lazy.animator->KeepCurrent(lazy.Bone("Hips/Arm")));  // a second reader
    EXPECT_TRUE(same("Hips/Arm"));
    EXPECT_TRUE(same("Hips"));
    EXPECT_FALSE(same("Hips/Arm/Hand"));
    for (size_t i = 7; i < 14; ++i) {
        step(i);
        EXPECT_TRUE(same("Hips/Arm")) << "frame " << i;
        EXPECT_TRUE(same("Hips")) << "frame " << i;
    }
    lazy.animator->LetGo(lazy.Bone("Hips/Arm"));
    step(14);
    EXPECT_TRUE(same("Hips/Arm"));  // one reader still reads it
    lazy.animator->LetGo(lazy.Bone("Hips/Arm"));
    const Local left(lazy.Bone("Hips/Arm"));
    for (size_t i = 15; i < 25; ++i) step(i);
    EXPECT_TRUE(Local(lazy.Bone("Hips/Arm")) == left);
    EXPECT_FALSE(same("Hips/Arm"));

    // Bound again (the hierarchy changed): first every bone where the twin has it.
    lazy.animator->Rebind();
    for (const char* b : kBones) EXPECT_TRUE(same(b)) << "rebound: " << b;
    twin.animator->Rebind();
    step(25);
    EXPECT_FALSE(same("Hips/Arm"));

    scene->SetSeen(true);
    step(26);
    for (const char* b : kBones) EXPECT_TRUE(same(b)) << "seen: " << b;
    scene->SetSeen(false);
    for (size_t i = 27; i < 30; ++i) step(i);
    EXPECT_FALSE(same("Hips/Arm"));
    lazy.animator->SetLookOnly(false);
    for (const char* b : kBones) EXPECT_TRUE(same(b)) << "no longer look-only: " << b;
    step(30);
    for (const char* b : kBones) EXPECT_TRUE(same(b)) << "no longer look-only, a frame on: " << b;
}

}  // namespace
}  // namespace rr
