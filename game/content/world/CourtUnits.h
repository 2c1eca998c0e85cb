#pragma once
// The game's units: the court and what stands on it, measured once for every part of the game
// that builds, places or aims at them (the court models, the dunk clips, the match's court
// constants in HelpUtil, the physics and effects tuning in GamePhysics).
//
// The court lies on x-z with y up, centred on the origin: 360 wide, 1020 long, the baskets over
// z = +-485 with the rim 48 above the floor. A player stands about 30 tall and the ball's radius is
// about 3. Measured by the rim (48 = 3.05 m) or a player (30 = 1.9 m), one metre is about 15.7
// units; the court itself is stretched far beyond real proportions (1020 long is 34 player
// heights, a real court 15), which is why the physics does not use "true" gravity (GamePhysics.cpp).
namespace rr::CourtUnits {

inline constexpr float kHalfWidth = 180.f;   // x
inline constexpr float kHalfLength = 510.f;  // z
inline constexpr float kBasketZ = 485.f;     // the basket point, either end
inline constexpr float kRimHeight = 48.f;
inline constexpr float kPlayerHeight = 30.f;
inline constexpr float kBallRadius = 3.f;
// How far in front of the basket point a dunker's body is stopped (HelpUtil::radius); the dunk
// clips reach for the rim from there.
inline constexpr float kDunkStop = 6.f;
inline constexpr float kUnitsPerMetre = 15.7f;

}  // namespace rr::CourtUnits
