// Writes the game's icon as DIR/<size>x<size>/apps/rimrumble.png for each size asked for: the
// layout of a hicolor icon theme, so the build's output folder installs as it is. Run by the
// build (see the install rules), not by players.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Image.h"
#include "game/content/sprites/GameIcon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rr_make_icon DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const rr::Image icon = rr::PaintGameIcon(size);
        if (icon.Empty()) {
            std::fprintf(stderr, "rr_make_icon: no icon of size '%s'\n", argv[i]);
            return 2;
        }
        const std::string s = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (s + "x" + s) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !rr::WritePng(icon, (dir / "rimrumble.png").string())) {
            std::fprintf(stderr, "rr_make_icon: cannot write into %s\n", dir.string().c_str());
            return 1;
        }
    }
    return 0;
}
