#include "engine/scene/GameLoop.h"

#include <chrono>

#include "engine/input/Input.h"
#include "engine/render/Window.h"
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
    while (frames < 0 || frames_ < frames) {
        float dt = dtFixed;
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
