#pragma once
// Every sprite and icon of the game, drawn by code into four atlases:
//   "ui_common"  buttons, panels, bars, rewards, symbols, the joystick, the shot meter and the
//                ball-holder markers
//   "ui_players" flags, country badges and player icons
//   "ui_rank"    the tier badges (the shell's badge atlas)
//   "ui_scenes"  the team score backgrounds and the court pictures
// A sprite is found by its name alone (AtlasRegistry::Find); which atlas holds it is a detail.
#include <vector>

#include "engine/ui/AtlasBuilder.h"

namespace rr {

inline constexpr const char* kAtlasCommon = "ui_common";
inline constexpr const char* kAtlasPlayers = "ui_players";
inline constexpr const char* kAtlasRank = "ui_rank";
inline constexpr const char* kAtlasScenes = "ui_scenes";

// The four atlases' builders with every cell listed, not yet drawn (reads the role table).
std::vector<AtlasBuilder> GameAtlasBuilders();

// Lays out all atlases and adds them to `registry`, undrawn: every sprite's name, size and place
// is known, and each atlas draws itself when its pixels are first asked for. The score
// backgrounds need the role table ("data/BasicRole"); without it they are left out with a warning
// and everything else is there.
void LayOutGameAtlases(AtlasRegistry& registry);
// The same, every atlas drawn now (in parallel).
void BuildGameAtlases(AtlasRegistry& registry);

}  // namespace rr
