#pragma once
// Where the game keeps its files, by the XDG base-directory rules (an empty or relative
// variable means the default): saves in $XDG_DATA_HOME/rimrumble, settings in
// $XDG_CONFIG_HOME/rimrumble, logs in $XDG_STATE_HOME/rimrumble. --data-dir overrides the
// data folder.
#include <string>

namespace rr {

class Paths {
public:
    static void SetDataDirOverride(std::string dir);
    static std::string DataDir();
    static std::string ConfigDir();
    static std::string StateDir();  // the log folder
    // Creates the folder (and parents) and checks that a file can be written in it. On failure
    // `error` says what went wrong, naming the folder.
    [[nodiscard]] static bool EnsureWritableDir(const std::string& dir, std::string* error);
};

}  // namespace rr
