/*
 * Turns SDL controller events into the game's input events, with one controller in charge at a
 * time. Newly connected pads join the back of pads_; the front one feeds its stick and button
 * changes to state_, which is handed the caller's list for the resulting events. When the front
 * pad goes, state_ is released first and the next pad moves up. Handle answers true for a
 * controller event even when nothing comes of it.
 */
#include "engine/input/SdlGamepads.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace rr {

SdlGamepads::SdlGamepads() {
    ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ok_) Log::Warn("no game controllers: ", SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.handle);
    // The handles are closed before this, since they belong to the subsystem. SDL counts starts
    // and quits, so a failed start must not be matched by a quit.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Handle(const SDL_Event& ev, std::vector<InputEvent>& out) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);  // a device index
            if (!c) {
                Log::Warn("cannot open game controller ", ev.cdevice.which, ": ", SDL_GetError());
                return true;
            }
            // A device index can shift as pads come and go; the instance id stays with this
            // connection and is what the later events carry.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            for (const Pad& p : pads_)
                if (p.instance == id) {  // reported twice (start-up and hot-plug can overlap)
                    // SDL counts opens of the same device, so this gives back the extra one and
                    // leaves the stored handle open.
                    SDL_GameControllerClose(c);
                    return true;
                }
            pads_.push_back({c, id});
            const char* name = SDL_GameControllerName(c);
            Log::Info("game controller connected: ", name ? name : "unnamed",
                      pads_.size() == 1 ? " (active)" : "");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const int id = ev.cdevice.which;  // an instance id here
            for (size_t i = 0; i < pads_.size(); ++i) {
                if (pads_[i].instance != id) continue;
                // Unplugged mid-drag: lift the finger and let go of its buttons, or the player
                // runs on with nobody holding anything.
                if (i == 0) state_.Release(out);
                SDL_GameControllerClose(pads_[i].handle);
                // Erasing keeps the plug-in order, so when pads_[0] goes the longest connected of
                // the rest becomes active.
                pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
                Log::Info("game controller disconnected");
                break;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Other pads' events are swallowed, not mixed into state_, which follows a single pad.
            if (pads_.empty() || ev.caxis.which != pads_[0].instance) return true;
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                state_.SetAxis(GamepadState::Axis::LeftX, ev.caxis.value, out);
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                state_.SetAxis(GamepadState::Axis::LeftY, ev.caxis.value, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (pads_.empty() || ev.cbutton.which != pads_[0].instance) return true;
            const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            switch (ev.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    state_.SetButton(GamepadState::Button::A, down, out);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    state_.SetButton(GamepadState::Button::B, down, out);
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    state_.SetButton(GamepadState::Button::Back, down, out);
                    break;
                default:
                    break;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

}  // namespace rr
