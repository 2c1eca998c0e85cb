#pragma once
// The progress road's place on the court background: a riverside park that a paved path winds
// through, laid out as the road wants it (BgManager's bgRoot, roadBg, startObj and fxObj):
//   - four segments of 57 along z, each with twelve node places on the path ("pointRoot"), and
//     the piece of path leading on from each node in its two looks: gold dashes still to walk
//     ("lineRootYellow") and a solid blue band walked ("lineRootBlue"); a GenMark fills each
//     segment's RoadMarkPoint from them;
//   - the start gate on segment 0, with the square before it (nothing lies behind the road's
//     first loop, and the camera looks a little behind the current node);
//   - the glow of the current node: a light column that rises for ever, a pulsing disc, rings
//     and motes.
// The path's bends repeat every segment, so segments join wherever the road recycles them; the
// trees, lamps and benches differ from one segment to the next.
//
// The road is seen from the ready views (field of view 60, far plane 100): a fog closes the far
// end, and the road background's own light and sky are put up whenever it is shown (RoadView).
#include "engine/math/Vec.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace rr {

class BgManager;

namespace road {
inline constexpr int kSegments = 4;
inline constexpr int kSlots = 12;
inline constexpr float kSegmentLength = 57.f;
inline constexpr float kSlotLength = kSegmentLength / kSlots;
inline constexpr float kBend = 7.f;  // how far the path swings either side
// The path's centre line at z (segment-local; the same in every segment).
float PathX(float z);
// Node place `slot` (0..11) within a segment.
Vec3 Mark(int slot);
}  // namespace road

// The light, fog and sky of the road's park, put up whenever the road background is shown (a
// court puts up its own when shown).
class RoadView : public Component {
public:
    RenderSettings light;
    Color4 sky;
    void OnEnable() override;
};

// Builds the road's place under `bm->bgRoot` and fills the manager's road fields. Inside the
// court roots' batch: each segment's GenMark wakes with the segment complete.
void BuildRoadBackground(BgManager& bm);

}  // namespace rr
