#pragma once
// The keyboard and the game controller as the one finger the game is played with. The game
// steers with a floating joystick: the touch-down point is the centre and the drag direction
// is the running direction; lifting the finger stops (and may shoot). So a push on the arrows,
// WASD or the left stick puts a finger down at a resting point in the lower middle of the
// screen, where a thumb would be, then drags it by a fixed radius in the pushed direction;
// letting go lifts it. Space (a controller's A) holds the finger at the resting point: a tap.
//
// It wraps the real source and passes its events on, adding the virtual finger's. A real
// press (mouse or touch) wins: it lifts the virtual finger at once, and the keys and the stick
// touch nothing until it is lifted. The down and the first move go out in different frames,
// as a real finger's do: in one frame the game would take the dragged point as the centre.
#include <array>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace rr {

class VirtualFinger : public InputSource {
public:
    // Fractions of the screen: the resting point, and the drag radius (of the width; the game
    // ignores drags under 3 % of the width, and only the direction counts).
    static constexpr float kRestX = 0.5f, kRestY = 0.22f, kRadius = 0.12f;

    explicit VirtualFinger(InputSource* inner = nullptr) : inner_(inner) {}
    void SetInner(InputSource* inner) { inner_ = inner; }
    void Poll(std::vector<InputEvent>& out) override;

    // While a menu or dialog is up the keys and the stick are the screens', not the finger's:
    // they pass through as keys (a stick push as the arrow key of its direction), and a finger
    // the keys had down is lifted. Set by the game, once a frame; main thread only.
    static void SetKeysForScreens(bool on) { keysForScreens_ = on; }
    static bool keysForScreens() { return keysForScreens_; }

    static Vec2 RestPoint(int screenW, int screenH);
    static float DragRadius(int screenW) { return kRadius * static_cast<float>(screenW); }
    bool down() const { return down_; }

private:
    Vec2 PushDirection() const;
    void StickAsKeys(std::vector<InputEvent>& out);
    static inline bool keysForScreens_ = false;
    Key stickKey_ = Key::Count;  // the arrow the stick holds down while the keys are the screens'
    InputSource* inner_;
    std::vector<InputEvent> in_;  // reused: no allocation per frame once warm
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    Vec2 stick_{};
    bool realHeld_ = false;
    bool down_ = false;
    Vec2 origin_{}, pos_{};  // the touch-down point (fixed for the drag) and the finger now
};

}  // namespace rr
