#pragma once
// Registers every screen template (menus, the shop header, dialogs, list items, the curtain) by
// its resource path. Called once at start-up before the shell is built; after it, a layout that
// lacks a widget its code needs has already been reported (CheckScreens).
#include <string>
#include <vector>

namespace rr {

void RegisterScreens();

// Builds every registered screen once, off screen, and lists what is wrong with each (a widget its
// code needs that the layout lacks), as "<path>: <what>". Empty when all is well. The game runs it
// at start-up and refuses to start on a broken layout.
std::vector<std::string> CheckScreens();

}  // namespace rr
