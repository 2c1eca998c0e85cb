#pragma once
// Drives frames: input first, then the scene's frame order, then presents. Windowed, frames
// follow the display (vsync) and real time; headless, every frame advances by a fixed time so
// that a seeded run replays exactly.
#include <functional>

#include "engine/math/Vec.h"

namespace rr {

class Scene;
class Window;

class GameLoop {
public:
    GameLoop(Scene& scene, Window* window) : scene_(scene), window_(window) {}

    // One frame of `realDt` seconds. False once a quit was asked for.
    bool Step(float realDt);
    // Until quit, or `frames` frames when frames >= 0. Headless runs use `fixedFrameTime`.
    int Run(int frames, float fixedFrameTime);
    int framesRun() const { return frames_; }
    void SetClearColor(const Color4& c) { clear_ = c; }
    // Called after the scene's frame and before the frame is presented (screenshots).
    void SetBeforePresent(std::function<void(int frame)> fn) { beforePresent_ = std::move(fn); }

private:
    Scene& scene_;
    Window* window_;
    int frames_ = 0;
    Color4 clear_ = Color4::Hex(0x1B2A4A);
    std::function<void(int)> beforePresent_;
};

}  // namespace rr
