#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace rr {
namespace fs = std::filesystem;
namespace {
std::string& RootRef() {
    static std::string root;
    return root;
}
std::unordered_map<std::string, std::string>& Overrides() {
    static std::unordered_map<std::string, std::string> m;
    return m;
}
bool HoldsAssets(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "data", ec);
}

std::string FindRoot() {
    if (const char* env = std::getenv("RR_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The executable's own path, symlinks resolved: a copy started through a link in another
    // folder still finds the assets installed beside its real self.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path bin = exe.parent_path();
        // A portable copy (the executable with its assets beside it), then an installed one:
        // RR_INSTALLED_ASSETS is the data folder relative to the installed executable's folder
        // ("../share/rimrumble" for the usual prefix layout).
        for (const fs::path& p : {bin / "assets", (bin / RR_INSTALLED_ASSETS).lexically_normal()})
            if (HoldsAssets(p)) return p.string();
    }
    // A developer's build, run from its build folder: the source tree it was made from.
    return RR_SOURCE_ASSETS;
}
}  // namespace

void Assets::SetRoot(std::string root) { RootRef() = std::move(root); }

const std::string& Assets::Root() {
    if (RootRef().empty()) RootRef() = FindRoot();
    return RootRef();
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
    if (auto it = Overrides().find(std::string(path)); it != Overrides().end()) return it->second;
    // A resource path never climbs out of the assets folder.
    if (path.find("..") != std::string_view::npos || path.empty() || path.front() == '/') return std::nullopt;
    for (const char* ext : {"", ".csv", ".txt"}) {
        fs::path p = fs::path(Root()) / (std::string(path) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    return std::nullopt;
}

void Assets::Override(std::string path, std::string text) { Overrides()[std::move(path)] = std::move(text); }
void Assets::ClearOverrides() { Overrides().clear(); }

}  // namespace rr
