// Scaled and real time: slow motion stops the physics step, never the real clock.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// Records what each callback saw so that the tests can read it after Step returns, when the Time
// values have already moved on. The -1 in fixedDelta marks that FixedUpdate has not run yet.
struct Probe : Component {
    int fixedSteps = 0;
    float fixedDelta = -1;
    bool realDone = false, scaledDone = false;
    double realDoneAt = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime;
    }
    Routine Real(float s) {
        co_await Seconds(s, Clock::Real);
        realDone = true;
        realDoneAt = Time::realtimeSinceStartup;
    }
    Routine Scaled(float s) {
        co_await Seconds(s);
        scaledDone = true;
    }
};

using TimeRules = test::SceneTest;

TEST_F(TimeRules, TinyTimeScaleAllButStopsFixedStepsWhileRealWaitsEndOnTime) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    Step();
    Time::timeScale = 0.0001f;
    // The first Step ran at normal speed and may have counted fixed steps, so only those after the
    // slowdown are counted. Two real seconds then give 2 * 0.0001 = 0.0002 s of game time, far
    // less than one fixed step.
    p->fixedSteps = 0;
    p->StartRoutine(p->Real(1.0f));
    p->StartRoutine(p->Scaled(1.0f));
    Step(120);  // two real seconds
    EXPECT_EQ(p->fixedSteps, 0);
    EXPECT_TRUE(p->realDone);
    // Taking the two stepped seconds off the present time gives the moment the routines started,
    // so the difference is the length of the wait. The tolerance is one and a half frames, 0.025
    // s.
    EXPECT_NEAR(p->realDoneAt - (Time::realtimeSinceStartup - 2.0), 1.0, 1.5 / 60.0);
    EXPECT_FALSE(p->scaledDone);
}

TEST_F(TimeRules, InsideFixedUpdateDeltaTimeIsTheFixedStep) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    Step(10, 1.f / 30.f);
    EXPECT_FLOAT_EQ(p->fixedDelta, Time::fixedDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.f / 30.f) << "outside FixedUpdate it is the frame's time again";
    // 10 frames of 1/30 s = 1/3 s of game time = 16 fixed steps (after the first frame's Start).
    EXPECT_NEAR(p->fixedSteps, 16, 1);
}

TEST_F(TimeRules, DelayedCallsAndScaledWaitsFollowTheTimeScale) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    int fired = 0;
    Time::timeScale = 0.5f;
    p->Invoke("Half", 0.5f, [&] { ++fired; });
    p->StartRoutine(p->Scaled(0.5f));
    Step(55);  // 55/60 s real = 0.458 s game
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(p->scaledDone);
    Step(10);  // 65/60 s real = 0.54 s game
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(p->scaledDone);
}

TEST_F(TimeRules, DeltaTimeIsCappedAtAThirdOfASecond) {
    // A single two-second frame: the game's delta is cut to the cap, while the real clock takes in
    // the whole frame.
    Step(1, 2.f);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::MaxDeltaTime);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 2.0);
}

TEST_F(TimeRules, RepeatingCallsRepeatAndCancelStopsThem) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    int n = 0;
    p->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++n; });
    // Calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Stopping halfway to the sixth keeps rounding
    // from changing the count.
    Step(33);  // 0.55 s
    EXPECT_EQ(n, 5);
    p->CancelInvoke();
    Step(30);
    EXPECT_EQ(n, 5);
}

}  // namespace
}  // namespace rr
