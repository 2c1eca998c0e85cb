#pragma once
// Shipped text resources (the tables, the names list) found by path, e.g. "data/BasicRole".
// The folder is, in order: the one set here, $RR_ASSETS, "assets" next to the executable,
// "../share/rimrumble" from the executable's folder (an installed copy), then the source
// tree's assets folder the build was made from (a developer's build).
#include <optional>
#include <string>
#include <string_view>

namespace rr {

class Assets {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();
    // Looks for root/path, root/path.csv and root/path.txt. Nothing when none exists.
    static std::optional<std::string> LoadText(std::string_view path);
    // Tests and tools can put text under a path without files; it wins over the folder.
    static void Override(std::string path, std::string text);
    static void ClearOverrides();
};

}  // namespace rr
