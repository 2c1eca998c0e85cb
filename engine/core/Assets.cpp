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
std::string FindRoot() {
    if (const char* env = std::getenv("RR_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            if (fs::is_directory(p / "data", ec)) return p.string();
        }
    }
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
