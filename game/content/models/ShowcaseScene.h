#pragma once
// The renderer's showcase: the arena court, ten players in two team colours, a ball in flight
// with its trail, a few effects and an interface overlay (score panel with flags, a tier badge,
// a progress bar, a button), seen from a broadcast camera behind and above the player's team.
// The desktop app draws it to a PNG; the render benchmark times its frames.
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/UIDrawList.h"
#include "game/content/models/CourtModel.h"
#include "game/content/models/ShowcaseFigure.h"

namespace rr {

class AtlasRegistry;
class Camera;
class GameObject;

struct ShowcaseScene {
    Camera* camera = nullptr;
    CourtParts court;
    std::vector<FigureParts> players;  // 0..4 the player's team (0 holds the ball), 5..9 the others
    GameObject* ball = nullptr;
    GameObject* ui = nullptr;  // the overlay's root, null when there are no atlases
    UIDrawList overlay;        // refilled every frame after the updates

    // Points whose colour a test can check on the picture: the floor, a jersey.
    struct Probe {
        const char* name;
        Vec3 world;
        Color4 expected;  // before lighting
    };
    std::vector<Probe> probes;
};

inline const Color4 kShowcaseTeamA = Color4::Hex(0x2F6FE4);
inline const Color4 kShowcaseTeamB = Color4::Hex(0xE8453C);

// Builds everything in the current scene. `atlases` (may be null) gives the overlay's sprites;
// labels appear when a font was found (FontLibrary::Init). The scene animates by itself.
std::unique_ptr<ShowcaseScene> BuildShowcaseScene(const AtlasRegistry* atlases);

}  // namespace rr
