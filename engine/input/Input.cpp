/*
 * Holds the input state of the whole program in one static State and turns events into held flags
 * and one-frame edges (down and up). BeginFrame and Pump poll the source and pass its events to
 * Apply, which raises an edge only when the held state really changes. They differ in edgesRead,
 * which decides whether the next poll clears the edges first or adds to them. ScriptedInput is a
 * source that plays events by frame number.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace rr {
namespace {
struct State {
    bool down = false, held = false, up = false;
    Vec2 pos{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown{}, keyHeld{}, keyUp{};
    int width = 540, height = 960;
    bool quit = false;
    bool focused = true;
    // A frame has read the flags since they were last cleared: the next poll starts afresh.
    bool edgesRead = true;
    InputSource* source = nullptr;
    std::vector<InputEvent> events;
};
// Built on first use, so it is ready even when another static object asks for input during
// startup.
State& S() {
    static State s;
    return s;
}
size_t K(Key k) { return static_cast<size_t>(k); }

// Only the edges go; held flags, position, size, focus and quit carry over between frames.
void ClearEdges(State& s) {
    s.down = s.up = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
}

void PollSource(State& s) {
    if (!s.source) return;
    s.events.clear();
    s.source->Poll(s.events);
    // Applied in order of arrival. A press and a lift in the same poll leave both down and up set
    // with held false, so a quick tap is not lost.
    for (const InputEvent& e : s.events) Input::Apply(e);
}
}  // namespace

// Only button 0, the primary finger, exists; other buttons read as false.
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().down; }
bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().up; }
Vec2 Input::mousePosition() { return S().pos; }
bool Input::GetKeyDown(Key k) { return k < Key::Count && S().keyDown[K(k)]; }
bool Input::GetKey(Key k) { return k < Key::Count && S().keyHeld[K(k)]; }
bool Input::GetKeyUp(Key k) { return k < Key::Count && S().keyUp[K(k)]; }
int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }
bool Input::quitRequested() { return S().quit; }
bool Input::focused() { return S().focused; }

void Input::SetSource(InputSource* source) { S().source = source; }
InputSource* Input::source() { return S().source; }
void Input::SetScreenSize(int w, int h) {
    S().width = w;
    S().height = h;
}

void Input::Apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
        case InputEvent::PointerDown:
            // A second press without a lift (a lost event) is the same finger.
            if (!s.held) s.down = true;
            s.held = true;
            s.pos = {e.x, e.y};
            break;
        case InputEvent::PointerMove: s.pos = {e.x, e.y}; break;
        case InputEvent::PointerUp:
            // A lift without a press raises no edge, which also covers a lift that arrives after
            // FocusLost has already ended the touch.
            if (s.held) s.up = true;
            s.held = false;
            s.pos = {e.x, e.y};
            break;
        case InputEvent::KeyDown:
            if (e.key < Key::Count) {
                if (!s.keyHeld[K(e.key)]) s.keyDown[K(e.key)] = true;
                s.keyHeld[K(e.key)] = true;
            }
            break;
        case InputEvent::KeyUp:
            if (e.key < Key::Count) {
                if (s.keyHeld[K(e.key)]) s.keyUp[K(e.key)] = true;
                s.keyHeld[K(e.key)] = false;
            }
            break;
        case InputEvent::Resize:
            s.width = static_cast<int>(e.x);
            s.height = static_cast<int>(e.y);
            break;
        // Stays set until Reset; no event clears it.
        case InputEvent::Quit: s.quit = true; break;
        case InputEvent::Stick: break;  // read by the virtual finger, not by the game
        case InputEvent::FocusLost:
            // The OS took the window away mid-touch: the lift may never arrive, so end the
            // touch and the held keys here. A finger left held would steer a paused game on.
            s.focused = false;
            if (s.held) s.up = true;
            s.held = false;
            for (size_t i = 0; i < s.keyHeld.size(); ++i) {
                if (s.keyHeld[i]) s.keyUp[i] = true;
                s.keyHeld[i] = false;
            }
            break;
        case InputEvent::FocusGained: s.focused = true; break;
    }
}

void Input::BeginFrame() {
    State& s = S();
    // After a Pump the flag is false, so edges raised while paused survive into this frame.
    if (s.edgesRead) ClearEdges(s);
    PollSource(s);
    s.edgesRead = true;
}

void Input::Pump() {
    State& s = S();
    // The first Pump after a frame drops the edges that frame has seen; further Pumps add to what
    // is waiting.
    if (s.edgesRead) ClearEdges(s);
    PollSource(s);
    s.edgesRead = false;
}

void Input::Reset() {
    State& s = S();
    // The source is attached from outside and outlives a reset, so it is carried over into the
    // fresh state.
    InputSource* src = s.source;
    s = State{};
    s.source = src;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    // The whole script is scanned at each poll, so items may be added in any order; those of the
    // same frame play in the order they were added. The first poll is frame 0.
    for (const Item& it : script_)
        if (it.frame == frame_) out.push_back(it.e);
    ++frame_;
}

// Drag at frame 10 with 4 steps presses at 10, moves at 11 to 14, the last move landing on `to`,
// and lifts at 15.
void ScriptedInput::Drag(int frame, Vec2 from, Vec2 to, int steps) {
    At(frame, {InputEvent::PointerDown, from.x, from.y});
    // Also keeps the division below from being by zero.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        Vec2 p = Vec2::Lerp(from, to, static_cast<float>(i) / steps);
        At(frame + i, {InputEvent::PointerMove, p.x, p.y});
    }
    At(frame + steps + 1, {InputEvent::PointerUp, to.x, to.y});
}

void ScriptedInput::Tap(int frame, Vec2 at) {
    At(frame, {InputEvent::PointerDown, at.x, at.y});
    At(frame + 1, {InputEvent::PointerUp, at.x, at.y});
}

void ScriptedInput::Key(int frame, rr::Key k, int holdFrames) {
    At(frame, {InputEvent::KeyDown, 0, 0, k});
    // At least one frame lies between press and lift, so the key is seen as held even for a
    // holdFrames of 0.
    At(frame + std::max(1, holdFrames), {InputEvent::KeyUp, 0, 0, k});
}

}  // namespace rr
