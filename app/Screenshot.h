#pragma once
// The window's game area as a PNG (the frame about to be presented).
#include <string>

namespace rr {

class Window;

bool WriteScreenshot(Window& window, const std::string& path);

}  // namespace rr
