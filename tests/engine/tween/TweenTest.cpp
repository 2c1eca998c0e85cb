// Transform tweens: sequences in order, joined steps together, real time through slow motion,
// and a destroyed target ending its sequence quietly.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

using TweenTest = test::SceneTest;

TEST_F(TweenTest, SequencesRunInOrderWithWaitsAndCallbacks) {
    GameObject* coin = GameObject::Create("coin");
    std::vector<std::string> trace;
    Tweens::Sequence()
        .Move(coin->transform(), {100, 0, 0}, 0.5f, Ease::Linear)
        .Join()
        .Scale(coin->transform(), {2, 2, 2}, 0.5f, Ease::Linear)
        .Call([&] { trace.push_back("arrived"); })
        .Wait(0.5f)
        .Call([&] { trace.push_back("done"); })
        .Play();
    // Join makes the scale run alongside the move, so both are at 0.25 of 0.5 s: x is halfway to
    // 100, and the scale halfway from 1 to 2.
    Step(15);  // 0.25 s
    EXPECT_NEAR(coin->transform()->localPosition().x, 50, 2);
    EXPECT_NEAR(coin->transform()->localScale().x, 1.5f, 0.05f);
    // Now at 35/60 = 0.58 s: the move ended at 0.5 s and the wait lasts until 1.0 s, so only the
    // first callback has run.
    Step(20);
    EXPECT_EQ(trace, (std::vector<std::string>{"arrived"}));
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().x, 100);
    Step(40);
    EXPECT_EQ(trace, (std::vector<std::string>{"arrived", "done"}));
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, RealTimeTweensIgnoreSlowMotion) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tweens::Sequence().Move(a->transform(), {10, 0, 0}, 0.5f).SetClock(Clock::Real).Play();
    Tweens::Sequence().Move(b->transform(), {10, 0, 0}, 0.5f).Play();
    Time::timeScale = 0.1f;
    // 40 frames are 0.67 s of real time, enough for the first tween, but only 0.067 s of game
    // time, about 13% of the second one's duration.
    Step(40);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 10);
    EXPECT_LT(b->transform()->localPosition().x, 9);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsSequenceWithoutCallbacks) {
    GameObject* a = GameObject::Create("a");
    bool called = false;
    TweenId id = Tweens::Sequence().Move(a->transform(), {10, 0, 0}, 0.5f).Call([&] { called = true; }).Play();
    // Five frames are 0.083 s, so the target is destroyed in mid-move. The 60 frames after that go
    // well past the time the callback would have been due.
    Step(5);
    GameObject::Destroy(a);
    Step(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Tweens::IsPlaying(id));
}

}  // namespace
}  // namespace rr
