#pragma once
// A basketball court made by code at the game's scale: the floor (x -180..180, z -510..510) with
// its painted lines, the two team zones (the areas inside the three-point lines, tinted through
// their material's "_Color"), both baskets (rim 48 above the floor at z = +-485, backboard, net,
// stanchion) and stands with a crowd around it. Static parts are combined into a few meshes per
// material, so a whole court costs about a dozen draw calls.
#include <array>

#include "engine/math/Vec.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/world/CourtUnits.h"

namespace rr {

class GameObject;
class Transform;

struct CourtStyle {
    Color4 floorLight = Color4::Hex(0xE8B877);   // the wood strips alternate between the two
    Color4 floorDark = Color4::Hex(0xDCA865);
    Color4 apron = Color4::Hex(0x27406E);        // the border outside the lines
    Color4 lines = Color4::Hex(0xFFFFFF);
    Color4 centreLogo = Color4::Hex(0xFF8A1F);
    Color4 seats = Color4::Hex(0x2B3F6B);
    Color4 seatsEdge = Color4::Hex(0x3C5A94);
    Color4 walls = Color4::Hex(0x1B2A4A);
    Color4 rim = Color4::Hex(0xFF6A1A);
    Color4 board = Color4::Hex(0xF4F7FB);
    Color4 boardMarks = Color4::Hex(0xE8453C);
    Color4 stanchion = Color4::Hex(0x2A3550);
    Color4 pad = Color4::Hex(0x2F6FE4);
    bool crowd = true;
    int standTiers = 5;
};

struct CourtParts {
    GameObject* root = nullptr;
    // Zone 0 lies at -z (the player's team's end), zone 1 at +z.
    std::array<MeshRenderer*, 2> zones{};
    // Basket 1 is the one the player's team attacks (+z); its material fades with "_Alpha".
    std::array<GameObject*, 2> baskets{};
    MeshRenderer* playerBasket = nullptr;
};

// Builds the court under `parent` (or at the top of the scene).
CourtParts BuildCourt(const CourtStyle& style, Transform* parent = nullptr);

// Sets the zones' team colours (opaque; the zone material's "_Alpha" sets the strength).
void SetCourtZoneColors(const CourtParts& court, const Color4& playerTeam, const Color4& enemyTeam);

namespace CourtMetrics {
inline constexpr float HalfWidth = CourtUnits::kHalfWidth;
inline constexpr float HalfLength = CourtUnits::kHalfLength;
inline constexpr float BasketZ = CourtUnits::kBasketZ;
inline constexpr float RimHeight = CourtUnits::kRimHeight;
inline constexpr float RimRadius = 6.2f;
inline constexpr float ThreePointRadius = 150.f;
inline constexpr float LaneHalfWidth = 48.f;
inline constexpr float FreeThrowZ = 360.f;
}  // namespace CourtMetrics

}  // namespace rr
