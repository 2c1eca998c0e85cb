// Playing states on a model: continue-or-restart, speed and time, events per loop pass, the
// end of a clip that does not loop, shared controllers, rest poses and receivers that interfere.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

float Yaw(const Transform* t) {
    float y = t->localRotation().EulerAngles().y;
    return y > 180.f ? y - 360.f : y;
}

// Records the animation events that reach its object.
struct EventLog : Component {
    std::vector<int> args;  // HandleClip's int argument, in arrival order
    int tops = 0;
    std::function<void(int)> onHandle;
    void Awake() override {
        RegisterMessage("HandleClip", [this](const MessageArg& a) {
            args.push_back(a.intValue);
            if (onHandle) onHandle(a.intValue);
        });
        RegisterMessage("OnTop", [this](const MessageArg&) { ++tops; });
    }
    int Count(int arg) const { return static_cast<int>(std::count(args.begin(), args.end(), arg)); }
};

class AnimatorTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = std::make_unique<AnimationSystem>(*scene);
        // run01: loops over 1 s, the hips turning 0 -> 90 degrees, so the yaw reads the play head.
        run = std::make_shared<AnimationClip>("run01", 1.f, true);
        run->AddRotationKey("Hips", 0.f, Quat::Identity());
        run->AddRotationKey("Hips", 1.f, Quat::Euler(0, 90, 0));
        run->AddPositionKey("Hips/Arm", 0.f, {5, 5, 5});
        // idle01: only the spine moves.
        idle = std::make_shared<AnimationClip>("idle01", 2.f, true);
        idle->AddRotationKey("Hips/Spine", 0.f, Quat::Euler(10, 0, 0));
        // dunk07: once, 0.5 s, ending turned 60 degrees and raised.
        dunk = std::make_shared<AnimationClip>("dunk07", 0.5f, false);
        dunk->AddRotationKey("Hips", 0.f, Quat::Identity());
        dunk->AddRotationKey("Hips", 0.5f, Quat::Euler(0, 60, 0));
        dunk->AddPositionKey("Hips", 0.5f, {0, 20, 0});
        family = std::make_shared<RuntimeAnimatorController>("Role1");
        family->AddState("run01", run);
        family->AddState("walk", run, 0.5f);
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
        EventLog* log;
        Transform* hips;
        Transform* arm;
    };
    Model MakeModel(std::shared_ptr<RuntimeAnimatorController> controller) {
        GameObject* root = GameObject::Create("Model");
        GameObject* hips = GameObject::Create("Hips", root->transform());
        hips->transform()->SetLocalPosition({0, 10, 0});
        GameObject::Create("Spine", hips->transform())->transform()->SetLocalPosition({0, 5, 0});
        GameObject* arm = GameObject::Create("Arm", hips->transform());
        arm->transform()->SetLocalPosition({2, 0, 0});
        auto* log = root->AddComponent<EventLog>();
        auto* a = root->AddComponent<Animator>(std::move(controller));
        return {root, a, log, hips->transform(), arm->transform()};
    }
    // The game asks for its state every frame, before the animation slot.
    void PlayFrames(Animator* a, std::string_view state, int frames, float dt, float speed = 1.f) {
        for (int i = 0; i < frames; ++i) {
            a->Play(state, speed);
            Step(1, dt);
        }
    }

    std::unique_ptr<AnimationSystem> system;
    std::shared_ptr<AnimationClip> run, idle, dunk;
    std::shared_ptr<RuntimeAnimatorController> family;
};

TEST_F(AnimatorTest, PlayingTheCurrentStateContinuesAndAnotherStateStartsFromItsBeginning) {
    Model m = MakeModel(family);
    PlayFrames(m.animator, "run01", 1, 0.1f);
    EXPECT_TRUE(m.animator->IsPlaying("run01"));
    EXPECT_NEAR(Yaw(m.hips), 0.f, 1e-3);  // a new state is first shown at its start
    PlayFrames(m.animator, "run01", 5, 0.1f);
    EXPECT_NEAR(m.animator->stateTime(), 0.5f, 1e-5);
    EXPECT_NEAR(Yaw(m.hips), 45.f, 1e-2);  // between keys

    PlayFrames(m.animator, "idle01", 3, 0.1f);
    EXPECT_EQ(m.animator->currentStateName(), "idle01");
    EXPECT_NEAR(m.animator->stateTime(), 0.2f, 1e-5);

    PlayFrames(m.animator, "run01", 1, 0.1f);
    EXPECT_FLOAT_EQ(m.animator->stateTime(), 0.f);  // restarted, not resumed at 0.5
    EXPECT_FALSE(m.animator->Play("noSuchState"));
    EXPECT_TRUE(m.animator->IsPlaying("run01"));  // an unknown state keeps the current one
}

TEST_F(AnimatorTest, PlaybackRateIsAnimatorSpeedTimesStateSpeedInScaledOrRealTime) {
    struct Case {
        const char* state;
        float speed, timeScale;
        bool unscaled;
        float expected;  // seconds into the clip after four 0.05 s frames
    } cases[] = {
        {"run01", 1.f, 1.f, false, 0.2f},  {"run01", 2.f, 1.f, false, 0.4f}, {"walk", 2.f, 1.f, false, 0.2f},
        {"run01", 1.f, 0.5f, false, 0.1f}, {"run01", 1.f, 0.5f, true, 0.2f}, {"run01", 0.f, 1.f, false, 0.f},
        {"run01", -3.f, 1.f, false, 0.f},
    };
    for (const Case& c : cases) {
        Model m = MakeModel(family);
        m.animator->SetClock(c.unscaled ? Clock::Real : Clock::Game);
        Time::timeScale = c.timeScale;
        PlayFrames(m.animator, c.state, 5, 0.05f, c.speed);  // the first frame shows the start
        EXPECT_NEAR(m.animator->stateTime(), c.expected, 1e-5)
            << c.state << " x" << c.speed << " ts " << c.timeScale;
        Time::timeScale = 1.f;
        GameObject::Destroy(m.root);
        Step();
    }
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAlsoWhenOneFrameSpansSeveralPasses) {
    run->AddEvent(0.f, "HandleClip", MessageArg{0, 0.f, ""});
    run->AddEvent(0.5f, "HandleClip", MessageArg{1, 0.f, ""});
    Model m = MakeModel(family);

    PlayFrames(m.animator, "run01", 30, 0.1f);  // the start, then 2.9 s
    EXPECT_EQ(m.log->Count(0), 3);              // at 0, 1 and 2 s
    EXPECT_EQ(m.log->Count(1), 3);              // at 0.5, 1.5 and 2.5 s
    PlayFrames(m.animator, "run01", 5, 0.f);    // no time, no events
    EXPECT_EQ(m.log->args.size(), 6u);

    // One 0.25 s frame at speed 10 covers 2.5 s of clip: every crossing fires, in order.
    PlayFrames(m.animator, "idle01", 1, 0.1f);
    PlayFrames(m.animator, "run01", 1, 0.1f);  // the start: the event at 0
    m.log->args.clear();
    PlayFrames(m.animator, "run01", 1, 0.25f, 10.f);
    EXPECT_EQ(m.log->args, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_NEAR(m.animator->NormalizedTime(), 2.5f, 1e-5);
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopFiresItsEndOnceHoldsItsLastPoseAndReportsFinished) {
    dunk->AddEvent(0.5f, "OnTop");
    dunk->AddEvent(0.9f, "HandleClip", MessageArg{7, 0.f, ""});  // past the end: fires at the end
    Model m = MakeModel(family);
    PlayFrames(m.animator, "dunk07", 4, 0.1f);
    EXPECT_FALSE(m.animator->IsFinished());
    EXPECT_EQ(m.log->tops, 0);
    PlayFrames(m.animator, "dunk07", 10, 0.1f);
    EXPECT_TRUE(m.animator->IsFinished());
    EXPECT_TRUE(m.animator->IsPlaying("dunk07"));
    EXPECT_FLOAT_EQ(m.animator->NormalizedTime(), 1.f);
    EXPECT_EQ(m.log->tops, 1);
    EXPECT_EQ(m.log->args, std::vector<int>{7});
    EXPECT_NEAR(Yaw(m.hips), 60.f, 1e-2);
    EXPECT_EQ(m.hips->localPosition(), Vec3(0, 20, 0));

    m.animator->PlayFromStart("dunk07");
    Step(1, 0.1f);
    EXPECT_FALSE(m.animator->IsFinished());
    EXPECT_NEAR(Yaw(m.hips), 0.f, 1e-3);
    PlayFrames(m.animator, "dunk07", 6, 0.1f);
    EXPECT_EQ(m.log->tops, 2);
}

TEST_F(AnimatorTest, EventsAddedAtStartUpReachEveryModelOfTheFamilyAndItsOverrides) {
    auto cheer = std::make_shared<AnimationClip>("show01", 1.f, false);
    auto girl = RuntimeAnimatorController::Override(*family, "Role2", {{"idle01", cheer}});
    Model a = MakeModel(family);
    Model b = MakeModel(family);
    Model g = MakeModel(girl);

    // Start-up: walk each family's controller and add the dribble event to its run clips. The
    // override shares run01 with the base, so the second walk must not double the event.
    for (auto& controller : {family, girl})
        for (auto& clip : controller->animationClips())
            if (clip->name() == "run01") clip->AddEvent(0.5f * clip->length(), "HandleClip");
    EXPECT_EQ(run->events().size(), 1u);

    Model late = MakeModel(family);  // instantiated after start-up
    for (int i = 0; i < 15; ++i) {
        for (Model* m : {&a, &b, &g, &late}) m->animator->Play("run01");
        Step(1, 0.1f);
    }
    for (Model* m : {&a, &b, &g, &late}) EXPECT_EQ(m->log->Count(0), 1);
}

TEST_F(AnimatorTest, BonesTheCurrentClipDoesNotKeyReturnToRestAndCrossFadesBlend) {
    Model m = MakeModel(family);
    PlayFrames(m.animator, "run01", 6, 0.1f);
    EXPECT_NEAR(Yaw(m.hips), 45.f, 1e-2);
    EXPECT_EQ(m.arm->localPosition(), Vec3(5, 5, 5));
    PlayFrames(m.animator, "idle01", 1, 0.1f);
    EXPECT_NEAR(Yaw(m.hips), 0.f, 1e-3);
    EXPECT_EQ(m.arm->localPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(m.hips->localPosition(), Vec3(0, 10, 0));

    m.animator->SetCrossFade(0.2f);
    PlayFrames(m.animator, "run01", 6, 0.1f);  // arrives at 45 degrees through the fade
    EXPECT_NEAR(Yaw(m.hips), 45.f, 1e-2);
    PlayFrames(m.animator, "idle01", 1, 0.1f);  // half way from the shown pose to rest
    EXPECT_NEAR(Yaw(m.hips), 22.5f, 0.5f);
    PlayFrames(m.animator, "idle01", 1, 0.1f);
    EXPECT_NEAR(Yaw(m.hips), 0.f, 1e-3);
}

TEST_F(AnimatorTest, AReceiverThatSwitchesStateEndsTheFramesEventsAndADestroyedBoneIsLetGo) {
    run->AddEvent(0.5f, "HandleClip", MessageArg{1, 0.f, ""});
    Model m = MakeModel(family);
    m.log->onHandle = [&](int) { m.animator->Play("idle01"); };
    PlayFrames(m.animator, "run01", 1, 0.1f);
    m.animator->Play("run01", 10.f);
    Step(1, 0.25f);  // would cross three 0.5 s events
    EXPECT_EQ(m.log->args, std::vector<int>{1});
    EXPECT_TRUE(m.animator->IsPlaying("idle01"));

    // The run clip keys the arm; destroy it mid-run and keep playing.
    m.log->onHandle = nullptr;
    PlayFrames(m.animator, "run01", 3, 0.1f);
    GameObject::Destroy(m.arm->gameObject());
    PlayFrames(m.animator, "run01", 3, 0.1f);
    PlayFrames(m.animator, "idle01", 3, 0.1f);
    EXPECT_EQ(m.hips->childCount(), 1);
}

TEST_F(AnimatorTest, TheSystemPicksUpAnimatorsMadeBeforeItAndDropsDisabledOnes) {
    system.reset();
    Model m = MakeModel(family);
    m.animator->Play("run01");
    Step(3, 0.1f);
    EXPECT_FLOAT_EQ(m.animator->stateTime(), 0.f);  // nothing evaluates without a system
    system = std::make_unique<AnimationSystem>(*scene);
    EXPECT_EQ(system->AnimatorCount(), 1u);
    Step(3, 0.1f);
    EXPECT_NEAR(m.animator->stateTime(), 0.2f, 1e-5);
    m.animator->SetEnabled(false);
    EXPECT_EQ(system->AnimatorCount(), 0u);
    Step(3, 0.1f);
    EXPECT_NEAR(m.animator->stateTime(), 0.2f, 1e-5);
    m.root->SetActive(false);
    m.animator->SetEnabled(true);
    EXPECT_EQ(system->AnimatorCount(), 0u);
    m.root->SetActive(true);
    EXPECT_EQ(system->AnimatorCount(), 1u);
}

// A held pose (a finished clip) is written every frame: a bone moved by someone else in between
// (a ragdoll letting go, a script) is put back, world values and all, to the very bits.
TEST_F(AnimatorTest, ABoneMovedBetweenFramesOfAHeldPoseIsWrittenAgain) {
    struct Case {
        const char* what;
        void (*move)(Model&);
    } cases[] = {
        {"hips turned", [](Model& m) { m.hips->SetLocalRotation(Quat::Euler(0, -30, 0)); }},
        {"hips moved",
         [](Model& m) {
             m.hips->SetLocalPosition({1, 2, 3});
         }},
        {"arm moved (a bone at rest)",
         [](Model& m) {
             m.arm->SetLocalPosition({-7, 0, 0});
         }},
        {"arm moved bit-close",
         [](Model& m) {
             m.arm->SetLocalPosition({2, -0.f, 0});
         }},
    };
    for (const Case& c : cases) {
        Model m = MakeModel(family);
        PlayFrames(m.animator, "run01", 2, 0.1f);   // the arm is bound and keyed here
        PlayFrames(m.animator, "dunk07", 8, 0.1f);  // finished: the last pose is held
        ASSERT_TRUE(m.animator->IsFinished()) << c.what;
        const Quat hipsRot = m.hips->localRotation();
        const Vec3 hipsPos = m.hips->localPosition(), armPos = m.arm->localPosition();
        const Vec3 armWorld = m.arm->position();
        c.move(m);
        (void)m.arm->position();  // the world values cached from the moved pose
        PlayFrames(m.animator, "dunk07", 1, 0.1f);
        EXPECT_EQ(std::memcmp(&hipsRot, &m.hips->localRotation(), sizeof hipsRot), 0) << c.what;
        EXPECT_EQ(std::memcmp(&hipsPos, &m.hips->localPosition(), sizeof hipsPos), 0) << c.what;
        EXPECT_EQ(std::memcmp(&armPos, &m.arm->localPosition(), sizeof armPos), 0) << c.what;
        EXPECT_EQ(m.arm->position(), armWorld) << c.what;
        GameObject::Destroy(m.root);
    }
}

// A held pose is kept rather than sampled again, but only while it would sample the same: another
// state at the same play head, or keys changed under it, show at once. (The last case changes the
// shared dunk clip, so it comes last.)
TEST_F(AnimatorTest, AHeldPoseFollowsAnotherStateAtTheSamePlayHeadAndChangedKeys) {
    struct Case {
        const char* what;
        float dunkSpeed;  // 0: held at its start; 1: played to its end and held there
        void (*change)(AnimationClip& dunk, Model&);
        float yaw, hipsY;
    } cases[] = {
        {"the run at the same play head", 0.f,
         [](AnimationClip&, Model& m) { m.animator->PlayFromStart("run01", 0.f); }, 0.f, 10.f},
        {"the dunk's last key replaced", 1.f,
         [](AnimationClip& d, Model&) { d.AddRotationKey("Hips", 0.5f, Quat::Euler(0, 20, 0)); }, 20.f, 20.f},
    };
    for (const Case& c : cases) {
        Model m = MakeModel(family);
        PlayFrames(m.animator, "dunk07", 8, 0.1f, c.dunkSpeed);
        ASSERT_NEAR(m.hips->localPosition().y, 20.f, 1e-4) << c.what;
        c.change(*dunk, m);
        Step(2, 0.1f);
        EXPECT_NEAR(Yaw(m.hips), c.yaw, 1e-3) << c.what;
        EXPECT_NEAR(m.hips->localPosition().y, c.hipsY, 1e-4) << c.what;
        GameObject::Destroy(m.root);
        Step(1, 0.1f);
    }
}

}  // namespace
}  // namespace rr
