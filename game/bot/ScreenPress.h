#pragma once
// Finding a button on screen the way a player's eye does: by its name under a menu or dialog,
// visible (active, not faded out, inside its panel's clip) and not covered by another widget.
// The bot and the screen tests press buttons through this, with the same finger a player has.
#include <string>

#include "engine/math/Vec.h"

namespace rr {

class GameObject;

struct ScreenTarget {
    GameObject* obj = nullptr;  // the button found (nothing when not pressable)
    Vec2 pixels{};              // where to put the finger, screen pixels, origin bottom-left
    std::string why;            // why it cannot be pressed, when obj is null
};

// The object named `name` under `root` (inactive ones too), whether it can be pressed now, and
// where. Covered means: a hit test at its centre finds another object that is neither it nor one
// of its children.
ScreenTarget FindPressable(GameObject* root, const std::string& name);

}  // namespace rr
