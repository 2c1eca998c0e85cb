#pragma once
// The curves the dunk and shot placement move players along (AnimationPos, ShotAnimationPos):
// the scene's editor data, made here from the dunk table so that each run-up matches its clip.
//
// A dunk's travel curve: distance along the dunk's direction over time. Up to the highest point
// only its shape counts (the game stretches it to the run-up at hand): the entry at the pace the
// holder carries in, slower over the strides (much slower for the long dunks, which take more
// time over the same ground), decelerating through the jump to a standstill at the rim, the hang.
// After it the game adds the curve's own distances, and the row's forward offsets besides; the
// curve takes those offsets back out so that the body drifts on smoothly past the rim instead of
// swinging with the offsets, and lands a little further on.
//
// A shot's pair: sideways and forward distances (model units) over the 2 s of the shot, still
// through the gather, sliding while the shooter is in the air, still again once he has landed.
#include <vector>

#include "engine/math/Curve.h"

namespace rr {

class AnimationPos;
class Csv;
class ShotAnimationPos;
struct Dunk;

struct DunkTravel {
    // Indexed as AnimationPos reads them: dunk ids 1-6, 7-16, 17-18, 19 and up.
    std::vector<Curve> threeArry, fiveArry, threeGirlArry, fiveGirlArry;
};

struct ShotTravel {
    std::vector<Curve> ArryX, ArryZ;  // twelve each, by shot curve number
};

// `runUp`: the distance of a typical run-up (from the dunk area's edge to the aim point).
Curve DunkTravelCurve(const Dunk& row, float runUp);
// One curve per row of the dunk table, each in its group's slot.
DunkTravel BuildDunkTravel(const Csv& csv);
ShotTravel BuildShotTravel();

// Gives the scene's placement components their curves.
void ApplyPlacementCurves(AnimationPos& dunks, ShotAnimationPos& shots, const Csv& csv);

}  // namespace rr
