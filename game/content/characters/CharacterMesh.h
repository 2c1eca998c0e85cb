#pragma once
// The body of a role as one skinned mesh: chunky low-poly parts (big head and hands, big
// sneakers), each bound rigidly to its bone and coloured by a swatch of the role's picture.
#include "engine/render/Mesh.h"
#include "game/content/characters/CharacterSkeleton.h"
#include "game/content/characters/RoleLook.h"

namespace rr {

// Near: the full body. Mid: the same parts, bones and bind poses with fewer segments round the
// limbs, for a player of the size open play shows most (kCharacterMidBelow). Far: about half the
// triangles, for a player small on screen (kCharacterFarBelow).
enum class CharacterDetail { Near, Mid, Far };

// Below these screen sizes (Camera::ScreenSize of the body's bounds) a player is drawn with his
// middle mesh (in a 1280-pixel view, about 300 pixels tall: every player of open play but the
// closest) and his far mesh (about 150 pixels tall). Each of the three passes of up to a dozen
// players costs the thread that hands the frame to a software rasteriser its vertices.
inline constexpr float kCharacterMidBelow = 0.32f;
inline constexpr float kCharacterFarBelow = 0.16f;
// The outline's hull comes from one level lighter than the body up to these (MeshLod): the
// middle mesh's up to a player about half the view tall, the far mesh's for every middle one.
// The segments a lighter hull drops move the edge of the 3-pixel band by under a pixel there;
// in the dunk's close-up they would show, so the near hull stays above.
inline constexpr float kCharacterMidOutlineBelow = 0.5f;
inline constexpr float kCharacterFarOutlineBelow = kCharacterMidBelow;

// Built at the skeleton's rest pose, with its bind poses; bone indices are BoneId values.
MeshPtr BuildCharacterMesh(const RoleLook& look, const Skeleton& skeleton,
                           CharacterDetail detail = CharacterDetail::Near);

}  // namespace rr
