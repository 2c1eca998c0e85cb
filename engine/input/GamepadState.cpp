/*
 * Turns raw stick and button values into events, sending one only when the result differs from
 * what was sent before. SetAxis stores one axis and lets EmitStick judge the whole stick;
 * SetButton merges two buttons into one key; Release undoes whatever is still held.
 */
#include "engine/input/GamepadState.h"

#include <algorithm>

namespace rr {

void GamepadState::SetAxis(Axis axis, int16_t raw, std::vector<InputEvent>& out) {
    // -32768 would overshoot -1 by a hair; the range is not symmetric.
    const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    if (axis == Axis::LeftX)
        raw_.x = v;
    else
        raw_.y = -v;
    EmitStick(out);
}

void GamepadState::EmitStick(std::vector<InputEvent>& out) {
    const float len = raw_.Magnitude();
    // At a length of 0.20 an engaged stick stays engaged, but a resting one does not engage.
    engaged_ = engaged_ ? len >= kReleaseZone : len > kPressZone;
    const Vec2 v = engaged_ ? raw_ : Vec2{};
    if (v == sent_) return;
    sent_ = v;
    out.push_back({InputEvent::Stick, v.x, v.y});
}

void GamepadState::SetButton(Button b, bool down, std::vector<InputEvent>& out) {
    if (b >= Button::Count) return;
    const size_t i = static_cast<size_t>(b);
    if (held_[i] == down) return;
    // B and Back are one key: it is down while either is held.
    const bool escapeBefore = held_[size_t(Button::B)] || held_[size_t(Button::Back)];
    held_[i] = down;
    const bool escapeAfter = held_[size_t(Button::B)] || held_[size_t(Button::Back)];
    if (b == Button::A) {
        out.push_back({down ? InputEvent::KeyDown : InputEvent::KeyUp, 0, 0, Key::Space});
    } else if (escapeBefore != escapeAfter) {
        out.push_back({escapeAfter ? InputEvent::KeyDown : InputEvent::KeyUp, 0, 0, Key::Escape});
    }
}

void GamepadState::Release(std::vector<InputEvent>& out) {
    raw_ = {};
    engaged_ = false;
    if (sent_ != Vec2{}) {
        sent_ = {};
        out.push_back({InputEvent::Stick, 0, 0});
    }
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) SetButton(static_cast<Button>(i), false, out);
}

}  // namespace rr
