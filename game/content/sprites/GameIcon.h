#pragma once
// The game's icon, as a desktop menu and a window list show it: a basketball dropping through
// a hoop on the game's navy, drawn by code at any size (the packaging draws the usual hicolor
// sizes at build time; nothing here runs when the game starts).

#include "engine/core/Image.h"

namespace rr {

// A square picture `size` pixels wide; nothing for a size under 16 (the art needs room).
Image PaintGameIcon(int size);

}  // namespace rr
