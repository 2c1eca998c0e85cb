#pragma once
// The game's start-up: where its files live, its saved data, and the scene it plays in. The
// desktop app and the headless runner both come through here, so a test run starts the game
// exactly as a player's does.
#include <cstdint>
#include <string>

namespace rr {

class Scene;

struct GameOptions {
    uint64_t seed = 0;
    bool headless = false;
    std::string dataDir;  // empty: the XDG default
};

class GameApp {
public:
    // Folders, log file and saved data. False with a message naming the folder when the data
    // folder cannot be created or written.
    [[nodiscard]] static bool PrepareFiles(const GameOptions& opt, std::string* error);
    // Builds the game into the scene: everything that exists before the first frame.
    [[nodiscard]] static bool Boot(Scene& scene, const GameOptions& opt, std::string* error);
    static void Shutdown();
};

}  // namespace rr
