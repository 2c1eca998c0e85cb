#pragma once
// Drives frames: input first, then the scene's frame order, then presents. Windowed, frames
// follow the display (vsync) and real time; headless, every frame advances by a fixed time so
// that a seeded run replays exactly.
//
// While the window is in the background (Input::focused() is false) no frame runs: neither
// scaled nor unscaled time moves, the loop only keeps the events flowing and sleeps between
// looks. The focus handler hears of it both ways (the audio pauses and resumes there), and the
// first frame back does not count the time spent away.
#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/FramePresenter.h"

namespace rr {

class Scene;

class GameLoop {
public:
    // `window`: where frames are drawn (the desktop window), or nothing headless.
    GameLoop(Scene& scene, FramePresenter* window) : scene_(scene), window_(window) {}

    // One frame of `realDt` seconds. False once a quit was asked for.
    bool Step(float realDt);
    // Until quit, or `frames` frames when frames >= 0 (paused time does not count toward them).
    // Headless runs use `fixedFrameTime`.
    int Run(int frames, float fixedFrameTime);
    int framesRun() const { return frames_; }
    bool paused() const { return paused_; }
    void SetClearColor(const Color4& c) { clear_ = c; }
    // Called after the scene's frame and before the frame is presented (screenshots).
    void SetBeforePresent(std::function<void(int frame)> fn) { beforePresent_ = std::move(fn); }
    // Called with false when the loop pauses for lost focus and with true when it resumes.
    void SetFocusHandler(std::function<void(bool focused)> fn) { focusHandler_ = std::move(fn); }
    // How long the paused loop sleeps between looks at the events.
    void SetPauseSleepMs(int ms) { pauseSleepMs_ = ms; }

private:
    Scene& scene_;
    FramePresenter* window_;
    int frames_ = 0;
    bool paused_ = false;
    int pauseSleepMs_ = 30;
    Color4 clear_ = Color4::Hex(0x1B2A4A);
    std::function<void(int)> beforePresent_;
    std::function<void(bool)> focusHandler_;
};

}  // namespace rr
