#pragma once
// One game controller turned into the game's input events: the left stick, past a dead zone,
// as Stick events for the virtual finger; A as the keyboard's Space (a tap at the touch-down
// point); B and Back as Escape (the back key). Plain state with no SDL in it: the desktop
// window feeds it the controller's raw values, tests feed it directly.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace rr {

class GamepadState {
public:
    enum class Button : uint8_t { A, B, Back, Count };
    enum class Axis : uint8_t { LeftX, LeftY };

    // Fractions of full deflection. Worn sticks rest a little off centre, so the finger goes
    // down only past kPressZone; it lifts below the smaller kReleaseZone, so that a stick held
    // right at the edge does not tap the finger on and off (each lift may shoot).
    static constexpr float kPressZone = 0.25f;
    static constexpr float kReleaseZone = 0.18f;

    // `raw` as the controller reports it: -32768..32767, y positive downward.
    void SetAxis(Axis axis, int16_t raw, std::vector<InputEvent>& out);
    void SetButton(Button b, bool down, std::vector<InputEvent>& out);
    // The controller was unplugged or the window lost focus: everything held is let go, so the
    // virtual finger lifts and no key stays down.
    void Release(std::vector<InputEvent>& out);

    Vec2 stick() const { return sent_; }

private:
    void EmitStick(std::vector<InputEvent>& out);
    Vec2 raw_{};   // y up
    Vec2 sent_{};  // the last Stick event sent
    bool engaged_ = false;
    std::array<bool, static_cast<size_t>(Button::Count)> held_{};
};

}  // namespace rr
