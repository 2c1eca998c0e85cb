// A window in the background stops the game's clocks; the audio hears of it both ways; the
// lift on leaving and the click that brings the window back both reach the game.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/GameLoop.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

class FocusPause : public test::SceneTest {
protected:
    void TearDown() override {
        Input::SetSource(nullptr);
        Input::Reset();
        test::SceneTest::TearDown();
    }
};

TEST_F(FocusPause, NoFrameRunsWhileUnfocusedAndTheEdgesAreKept) {
    ScriptedInput script;
    script.At(1, {InputEvent::PointerDown, 10, 10});
    script.At(3, {InputEvent::FocusLost});  // polled by frame 4, which still runs
    script.At(9, {InputEvent::FocusGained});
    script.At(9, {InputEvent::PointerDown, 50, 60});  // the click that brought the window back
    Input::SetSource(&script);

    GameLoop loop(*scene, nullptr);
    loop.SetPauseSleepMs(0);
    std::vector<bool> focusCalls;
    loop.SetFocusHandler([&](bool f) { focusCalls.push_back(f); });
    std::vector<int> downFrames, upFrames;
    loop.SetBeforePresent([&](int frame) {
        if (Input::GetMouseButtonDown()) downFrames.push_back(frame);
        if (Input::GetMouseButtonUp()) upFrames.push_back(frame);
    });

    EXPECT_EQ(loop.Run(6, 1.f / 60.f), 6);
    // Polls 0-3 ran frames 1-4, polls 4-9 only pumped, polls 10-11 ran frames 5-6.
    EXPECT_EQ(script.frame(), 12);
    EXPECT_EQ(Time::frameCount, 6);
    EXPECT_NEAR(Time::time, 6.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 6.0 / 60.0, 1e-6);
    EXPECT_EQ(focusCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(upFrames, (std::vector<int>{4})) << "leaving lifts the finger, in a frame the game sees";
    EXPECT_EQ(downFrames, (std::vector<int>{2, 5}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));
}

TEST_F(FocusPause, QuitWhilePausedEndsTheRun) {
    ScriptedInput script;
    script.At(1, {InputEvent::FocusLost});
    script.At(4, {InputEvent::Quit});
    Input::SetSource(&script);
    GameLoop loop(*scene, nullptr);
    loop.SetPauseSleepMs(0);
    EXPECT_EQ(loop.Run(-1, 1.f / 60.f), 2);
    EXPECT_TRUE(loop.paused());
}

}  // namespace
}  // namespace rr
