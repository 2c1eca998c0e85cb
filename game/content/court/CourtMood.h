#pragma once
// The four courts' moods: colours of the floor, lines and surroundings, the sky behind them and
// the light over them. Court ids are the court table's (1 street, 2 arena, 3 beach, 4 night).
#include "engine/math/Vec.h"
#include "engine/render/RenderSettings.h"

namespace rr {

enum class CourtKind { Street = 1, Arena = 2, Beach = 3, Night = 4 };

struct CourtMood {
    CourtKind kind = CourtKind::Street;
    Color4 sky;      // the cameras' clear colour
    Color4 horizon;  // the far backdrop's lower edge
    Color4 ground;   // beyond the court's apron
    Color4 apron;    // the border round the playing area
    Color4 floorA;   // the playing area (two tones: wood strips, paint patches)
    Color4 floorB;
    Color4 lines;
    Color4 linesAlt;            // the key's outline and the centre circle (the neon court's second colour)
    bool glowingLines = false;  // lines drawn unlit with a soft glow band under them
    Color4 rim;
    Color4 board;
    Color4 frame;  // pole, arm and board edge
    Color4 pad;    // padding round the pole
    RenderSettings light;

    static CourtMood Of(int courtId);
};

// Court ids 1..4 sit in the scene manager's slots 1, 0, 2, 3: the extras' resource names use
// the slot.
int CourtSlot(int courtId);

}  // namespace rr
