#pragma once
// Where the game sits in the window. The layout is portrait, 720 units wide, and grows taller on
// taller screens (it never grows wider than the 9:16 reference and never taller than 9:21, the
// tallest phones we lay out for). A window outside that range shows the game in the largest
// rectangle of the nearest supported shape, centred, with black bars: left and right on a wide
// (landscape or square) window, above and below on a very tall one.
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace rr {

struct GameArea {
    int x = 0, y = 0, w = 0, h = 0;  // drawable pixels, origin bottom-left
    bool operator==(const GameArea&) const = default;
};

// Width over height of the widest and of the tallest shape the layout supports.
inline constexpr int kGameWidestW = 9, kGameWidestH = 16;
inline constexpr int kGameTallestW = 9, kGameTallestH = 21;

// The game area of a drawable of `drawW` x `drawH` pixels (empty when either is not positive).
GameArea FitGameArea(int drawW, int drawH);

// Turns pointer events in drawable pixels into events in game-area pixels.
//  - A press on a bar is dropped, together with its moves and its lift: there is nothing there
//    to touch, and a lift the game never saw pressed would shoot.
//  - A press inside is followed wherever the pointer goes, clamped to the area's edge, and its
//    lift is always delivered (the joystick keeps steering toward the edge; a lost lift would
//    leave the finger held).
//  - Motion with nothing pressed (a hovering mouse) passes only inside the area.
class AreaPointer {
public:
    void SetArea(const GameArea& a) { area_ = a; }
    const GameArea& area() const { return area_; }
    // `type` is PointerDown, PointerMove or PointerUp. False when the event is dropped.
    bool Map(InputEvent::Type type, Vec2 drawablePx, InputEvent* out);
    // Forgets the press (the window lost focus, which lifts the finger on its own).
    void Cancel() { pressed_ = onBar_ = false; }
    bool pressed() const { return pressed_; }

private:
    GameArea area_;
    bool pressed_ = false;
    bool onBar_ = false;  // a press that began on a bar is held
};

}  // namespace rr
