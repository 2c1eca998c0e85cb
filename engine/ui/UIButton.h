#pragma once
// A button: click callbacks, and the press feel (it shrinks a little while held and springs
// back on release, in real time so slow motion never makes it sluggish).
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/UIEvents.h"

namespace rr {

class UIButton : public UIInteractive {
public:
    std::vector<std::function<void()>> onClick;
    bool isEnabled = true;
    float pressedScale = 0.92f;
    float focusedScale = 1.08f;  // grown a little while the keyboard's focus is on it

    void Start() override;
    void Update() override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    bool pressed() const { return pressed_; }
    void SetFocused(bool on) { focused_ = on; }
    bool focused() const { return focused_; }

private:
    Vec3 baseScale_{1, 1, 1};
    bool pressed_ = false;
    bool focused_ = false;
    bool started_ = false;
};

}  // namespace rr
