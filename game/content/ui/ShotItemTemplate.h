#pragma once
// The shot meter's widgets, as the resource template "UI/ShotItem" (the in-match menu holds one):
// a panel over everything else with a tap area across the whole screen, the meter in the lower
// third (caption, bar, good zone, perfect zone, marker), and the tap feedback (a ring at the
// marker and a word above it) beside the meter so that it plays out after the meter hides.
// The ShotItem component on the root is wired to all of them, with the three sweep curves.
#include <array>

#include "engine/math/Curve.h"

namespace rr {

class ShotItemTemplate {
public:
    static constexpr const char* kPath = "UI/ShotItem";
    // The meter's centre line, in layout units from the screen's centre: below the shooter,
    // whom the shot's camera keeps in the lower middle with the basket above him.
    static constexpr float kBarY = -440.f;
    // Above the match interface (the HUD's panels draw below 50).
    static constexpr int kPanelDepth = 50;

    // Registers the template; instantiate it by path (its component wakes once the whole tree
    // is wired).
    static void Register();
    // The marker's place along the bar over one sweep, per distance band: the far band rushes
    // through the middle (where the zones are) and lingers at the ends, the middle band is a
    // gentle swing, the close band an even run.
    static std::array<Curve, 3> SweepCurves();
};

}  // namespace rr
