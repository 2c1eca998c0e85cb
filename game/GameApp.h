#pragma once
// The game's start-up: where its files live, its saved data, and the scene it plays in. The
// desktop app and the headless runner both come through here, so a test run starts the game
// exactly as a player's does.
#include <cstdint>
#include <string>

namespace rr {

class AtlasRegistry;
class Renderer;
class Scene;

struct GameOptions {
    uint64_t seed = 0;
    bool headless = false;
    // Headless, but work out everything the window would (bone poses, ragdolls' tumbles, moving
    // particles) and only not draw it: what shows that a headless run and the window play the
    // same match, which must hold (see Scene::seen).
    bool workOutLook = false;
    std::string dataDir;  // empty: the XDG default
    // The game's own start screen (its backdrop, interface, sounds and the host's Platform).
    // Off: the same booted game (tables, templates, atlases, renderer, physics) with an empty
    // scene, for the showcase, the content previews and the tools to build their pictures in.
    // Such a scene plays nothing: the silent audio engine stands in and no device is opened.
    bool startScreen = true;
};

// What a booted game offers to the mode that runs it.
struct BootedGame {
    Renderer* renderer = nullptr;            // the scene's; headless it keeps its maths and draws nothing
    const AtlasRegistry* atlases = nullptr;  // every sprite of the game, by name
};

class GameApp {
public:
    // Folders, log file and saved data. False with a message naming the folder when the data
    // folder cannot be created or written.
    [[nodiscard]] static bool PrepareFiles(const GameOptions& opt, std::string* error);
    // The game's content: the font, the tables and the templates made from them, the sprites
    // laid out, the sounds measured, and what the start screen will show made ahead. False with
    // the message (a table that does not parse, no font) when the game cannot start.
    //
    // It touches no window, GL context, input or scene, so the app runs it on another thread
    // while the window opens (the two take about as long); nothing else of the game may run
    // until it has returned.
    [[nodiscard]] static bool Load(const GameOptions& opt, std::string* error);
    // Builds the loaded game into the scene: everything that exists before the first frame.
    // Every mode of the executable comes through Load and here, so what one of them shows is
    // what the game loads. It is BootWorld and then BootView.
    static void Boot(Scene& scene, const GameOptions& opt, BootedGame* booted);
    // The part of Boot that needs no window, GL context, input or sound device: the physics,
    // the animation, the host, the main scene (courts, road, stages, the match's managers).
    // Like Load it may run on another thread while the window opens, right after Load, as long
    // as nothing else touches the scene meanwhile and the screen size (Input::SetScreenSize)
    // is already the window's: the device's quality level is read from it as the scene wakes.
    static void BootWorld(Scene& scene, const GameOptions& opt);
    // The rest, on the thread with the window's GL context, after BootWorld: the sound device,
    // the renderer, the interface and its shell, the warm-up behind the first frame.
    static void BootView(Scene& scene, const GameOptions& opt, BootedGame* booted);
    // Starts opening the sound device on a thread of its own, for BootView to install (it
    // opens it itself when this was not called). Only once the window is open: SDL's
    // subsystems must not be started from two threads at once, and only for a game that boots
    // with sound (the start screen in a window).
    static void OpenSoundDevice();
    static void Shutdown();
};

}  // namespace rr
