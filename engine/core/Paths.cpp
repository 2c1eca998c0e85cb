/*
 * Builds the game's folder paths from the environment and tests whether a folder can be written.
 * The path functions read the variables anew on each call and create nothing; that is left to
 * EnsureWritableDir. The override, kept in a function-local static, replaces the data folder only.
 */
#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rr {
namespace fs = std::filesystem;
namespace {
std::string& Override() {
    static std::string s;
    return s;
}
std::string Home() {
    // An empty HOME counts as unset, and the user database is asked next.
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}
// The variable if it is set to an absolute path, otherwise ~/<fallback>.
std::string XdgBase(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v && *v == '/') return v;
    return Home() + "/" + fallback;
}
}  // namespace

void Paths::SetDataDirOverride(std::string dir) { Override() = std::move(dir); }

std::string Paths::DataDir() {
    // Returned as given, without the /rimrumble suffix.
    if (!Override().empty()) return Override();
    return XdgBase("XDG_DATA_HOME", ".local/share") + "/rimrumble";
}
std::string Paths::ConfigDir() { return XdgBase("XDG_CONFIG_HOME", ".config") + "/rimrumble"; }
std::string Paths::StateDir() { return XdgBase("XDG_STATE_HOME", ".local/state") + "/rimrumble"; }

bool Paths::EnsureWritableDir(const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        if (error) *error = "cannot create the folder '" + dir + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    // The process id keeps two running copies from removing each other's probe.
    std::string probe = dir + "/.write-test-" + std::to_string(getpid());
    {
        std::ofstream f(probe);
        // The flush pushes the buffered text to the system, so a full disk can show up here.
        if (!f || !(f << "ok") || !f.flush()) {
            if (error) *error = "cannot write in the folder '" + dir + "'";
            fs::remove(probe, ec);
            return false;
        }
    }
    // The block above has closed the stream by now. A failed removal does not change the answer.
    fs::remove(probe, ec);
    return true;
}

}  // namespace rr
