/*
 * Copies the window's game area into an image, makes it opaque and writes it as a PNG; a failed
 * write is reported on stderr and by returning false.
 */
#include "app/Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Image.h"
#include "engine/input/GameArea.h"
#include "engine/render/Window.h"

namespace rr {

bool WriteScreenshot(Window& window, const std::string& path) {
    std::vector<unsigned char> rgba;
    window.ReadPixels(rgba);
    const GameArea& area = window.gameArea();
    Image img(area.w, area.h);
    // std::copy checks no bounds, so the sizes are compared first.
    if (rgba.size() == img.pixels.size()) std::copy(rgba.begin(), rgba.end(), img.pixels.begin());
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // the screen is opaque
    if (WritePng(img, path)) return true;
    fprintf(stderr, "rimrumble: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace rr
