#pragma once
// The SDL game controllers of the desktop: opened as they are plugged in (SDL reports the ones
// already there at start-up the same way), closed as they go. One controller drives the game
// at a time: the first one plugged in, then the next when it goes. With none, nothing changes.
#include <vector>

#include "engine/input/GamepadState.h"
#include "engine/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace rr {

class SdlGamepads {
public:
    // Starts SDL's controller subsystem; without it (logged) there are simply no controllers.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Handles a controller event into input events. False when `ev` is not a controller event.
    bool Handle(const SDL_Event& ev, std::vector<InputEvent>& out);
    // Lets go of everything the active controller holds (the window lost focus: SDL stops
    // sending controller events to a background window, so a held stick would stay held).
    void Release(std::vector<InputEvent>& out) { state_.Release(out); }

private:
    struct Pad {
        _SDL_GameController* handle;
        int instance;
    };
    bool ok_ = false;
    std::vector<Pad> pads_;  // pads_[0] is the active one
    GamepadState state_;
};

}  // namespace rr
