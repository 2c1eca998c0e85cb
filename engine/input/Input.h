#pragma once
// The game's view of input: the primary finger (touch or mouse: down this frame, held, up this
// frame, position in pixels with the origin at the bottom-left), keys, and the screen size.
// Devices and scripts feed events through an InputSource; the loop applies them once per frame
// before anything else runs. The screen size is the game area (the letterboxed part of the
// window), and pointer positions are in that area's pixels.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace rr {

enum class Key : uint8_t {
    Escape,  // the back key
    A, D, S, W,
    Left, Right, Up, Down,
    Space, Return,
    F11,
    Count
};

struct InputEvent {
    enum Type : uint8_t {
        PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Resize, Quit,
        Stick,        // a controller's left stick: x, y in [-1, 1], y up; (0, 0) inside the dead zone
        FocusLost,    // the window went to the background: the game pauses
        FocusGained,
    } type;
    float x = 0, y = 0;  // pixels, origin bottom-left (Resize: width, height)
    Key key = Key::Escape;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    static bool GetKeyUp(Key k);
    static int screenWidth();
    static int screenHeight();
    static bool quitRequested();
    // False between a FocusLost and the next FocusGained.
    static bool focused();

    // --- loop side --------------------------------------------------------------------------
    static void SetSource(InputSource* source);
    static InputSource* source();
    static void SetScreenSize(int w, int h);
    // Clears the per-frame flags of the last frame and applies the source's new events.
    static void BeginFrame();
    // Applies the source's new events while no frame runs (the paused loop). The down/up flags
    // they raise are kept for the next frame that runs: the click that brings the window back
    // must reach the game.
    static void Pump();
    // Applies one event now (used by BeginFrame and by tests).
    static void Apply(const InputEvent& e);
    static void Reset();
};

// Plays a script of events keyed by frame number (counted by BeginFrame calls since Reset()).
class ScriptedInput : public InputSource {
public:
    void At(int frame, InputEvent e) { script_.push_back({frame, e}); }
    // A press at `from`, moving in `steps` frames to `to`, then lifting.
    void Drag(int frame, Vec2 from, Vec2 to, int steps);
    void Tap(int frame, Vec2 at);
    void Key(int frame, rr::Key k, int holdFrames);
    void Poll(std::vector<InputEvent>& out) override;
    int frame() const { return frame_; }

private:
    struct Item {
        int frame;
        InputEvent e;
    };
    std::vector<Item> script_;
    int frame_ = 0;
};

}  // namespace rr
