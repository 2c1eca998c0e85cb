#pragma once
// Where the top bar shows the player's money, for rewards that fly to it.
//
// The top bar is the shell's TopMenu (found through its menu map); its money icon is the object
// named "SpriteMoney" on it or, failing that, its first diamond sprite ("ui_diamond"). Without a
// top bar, or one without a money icon, the answer is a point at the top of the screen, right of
// the middle, where the counter stands on the top bar.
#include "engine/math/Vec.h"

namespace rr {

class Transform;

// The money icon's position in the local space of `space` (its parent's space for a transform
// that `space` is the parent of).
Vec3 MoneyTargetIn(const Transform* space);

}  // namespace rr
