#pragma once
// What the frame loop draws on: it starts a frame (cleared to a colour), presents it, and says
// whether presenting waits for the display. The desktop window is one (engine/render/Window.h);
// headless there is none. The loop knows only this, so the scene layer does not depend on the
// renderer's window.
#include "engine/math/Vec.h"

namespace rr {

class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    virtual void BeginFrame(const Color4& clear) = 0;
    virtual void EndFrame() = 0;
    // False when presenting does not wait for the display: the loop must pace itself.
    virtual bool vsync() const = 0;
};

}  // namespace rr
