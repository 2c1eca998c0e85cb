#pragma once
// The handles of one built court, on its root object: what the scene manager tints, plays and
// fades during a match.
//
// Index 0 of each pair belongs to the player's team, 1 to the opponents:
// - zones: the areas inside the arcs, tinted through "_Color" in the two roles' colours (the
//   player's team's zone at -z, the end it defends and starts from; the opponents' at +z);
// - baskets: the animators of the two baskets, 0 the one the player's team attacks (+z), each
//   with the states "Anim01" (a snap of the rim), "Anim02" (a player hanging on it) and
//   "Anim03" (a heavy slam that shakes the board);
// - playerBasket: the backboard of basket 0, whose "_Alpha" makes it see-through.
#include <array>

#include "engine/scene/Component.h"
#include "game/content/court/CourtMood.h"

namespace rr {

class Animator;
class MeshRenderer;

class CourtView : public Component {
public:
    int courtId = 0;
    CourtMood mood;
    std::array<MeshRenderer*, 2> zones{};
    std::array<Animator*, 2> baskets{};
    MeshRenderer* playerBasket = nullptr;

    // Opaque team colours; the zone material's "_Alpha" keeps them translucent on the floor.
    void SetZoneColors(const Color4& playerTeam, const Color4& opponents);
    // Lights the world for this court: the key light, ambient, fog and shadow colour.
    void ApplyLight() const;
    // The basket's reaction to a dunk ("Anim" + the dunk's basket number in two digits).
    bool PlayBasket(int basketId, bool playerTeamAttacks);
    // "_Alpha" of the player's basket: 0.5 while the camera looks through it, else 1.
    void SetBasketAlpha(bool seeThrough);
};

}  // namespace rr
