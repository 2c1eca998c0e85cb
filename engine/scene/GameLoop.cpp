#include "engine/scene/GameLoop.h"

#include <chrono>
#include <thread>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace rr {

bool GameLoop::Step(float realDt) {
    Input::BeginFrame();
    if (Input::quitRequested()) return false;
    if (window_) window_->BeginFrame(clear_);
    scene_.Frame(realDt);
    ++frames_;
    if (beforePresent_) beforePresent_(frames_);
    if (window_) window_->EndFrame();
    return !Input::quitRequested();
}

int GameLoop::Run(int frames, float fixedFrameTime) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const bool fixed = !window_ || fixedFrameTime > 0.f;
    const float dtFixed = fixedFrameTime > 0.f ? fixedFrameTime : 1.f / 60.f;
    // Without vsync a window would spin as fast as the GPU goes, burning a core on frames
    // nobody sees: hold it to the refresh rate we design for.
    const bool pace = window_ && !fixed && !window_->vsync();
    const auto minFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    while (frames < 0 || frames_ < frames) {
        // The frame that received FocusLost has run (the game saw the finger lift); from here
        // on nothing runs until the focus is back.
        if (!Input::focused()) {
            if (!paused_) {
                paused_ = true;
                if (focusHandler_) focusHandler_(false);
            }
            Input::Pump();
            if (Input::quitRequested()) break;
            if (!Input::focused()) {
                if (pauseSleepMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseSleepMs_));
                continue;
            }
        }
        if (paused_) {
            paused_ = false;
            if (focusHandler_) focusHandler_(true);
            last = Clock::now();  // the time away is not a frame's time
        }
        float dt = dtFixed;
        // The first frame is never held back: a window shows its first picture as soon as it can
        // (the pace only spaces the frames after it).
        if (pace && frames_ > 0) {
            const auto due = last + minFrame;
            if (Clock::now() < due) std::this_thread::sleep_until(due);
        }
        if (!fixed) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (!Step(dt)) break;
    }
    return frames_;
}

}  // namespace rr
