/*
 * Runs a button's click handlers and eases its local scale toward a pressed, focused or resting
 * size. Presses and focus just set flags; Update turns them into motion.
 */
#include "engine/ui/UIButton.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace rr {

void UIButton::Start() {
    baseScale_ = transform()->localScale();
    started_ = true;
}

void UIButton::OnPress(bool pressed) {
    if (!started_) Start();
    pressed_ = pressed && isEnabled;
}

void UIButton::OnClick() {
    if (!isEnabled) return;
    // Copy: a handler may close the screen this button is on.
    auto handlers = onClick;
    for (auto& h : handlers)
        if (h) h();
}

void UIButton::Update() {
    if (!started_) Start();
    Vec3 target = pressed_ ? baseScale_ * pressedScale : focused_ ? baseScale_ * focusedScale : baseScale_;
    Vec3 cur = transform()->localScale();
    if ((cur - target).SqrMagnitude() < 1e-8f) return;
    // Keeps the easing independent of frame rate: a 1/60 s frame covers about 34% of the gap, and
    // two of 1/120 s cover the same.
    float k = 1.f - std::exp(-25.f * Time::unscaledDeltaTime);
    Vec3 next = Vec3::LerpUnclamped(cur, target, k);
    if ((next - target).SqrMagnitude() < 1e-6f) next = target;
    transform()->SetLocalScale(next);
}

}  // namespace rr
