#pragma once
// The start screen ("UI/Menu/StartNewMenu"), the top bar ("UI/Menu/TopMenu") and the sound
// settings panel ("UI/Dialog/DialogSound"): their layouts and start-up checks.
namespace rr {

struct StartMenuTemplates {
    static void Register();
};

}  // namespace rr
