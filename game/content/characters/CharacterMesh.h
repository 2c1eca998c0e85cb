#pragma once
// The body of a role as one skinned mesh: chunky low-poly parts (big head and hands, big
// sneakers), each bound rigidly to its bone and coloured by a swatch of the role's picture.
#include "engine/render/Mesh.h"
#include "game/content/characters/CharacterSkeleton.h"
#include "game/content/characters/RoleLook.h"

namespace rr {

// Near: the full body. Far: the same parts, bones and bind poses with about half the triangles,
// for a player small on screen (kCharacterFarBelow).
enum class CharacterDetail { Near, Far };

// Below this screen size (Camera::ScreenSize of the body's bounds) a player is drawn with his
// far mesh: in a 1280-pixel view, about 150 pixels tall.
inline constexpr float kCharacterFarBelow = 0.16f;

// Built at the skeleton's rest pose, with its bind poses; bone indices are BoneId values.
MeshPtr BuildCharacterMesh(const RoleLook& look, const Skeleton& skeleton,
                           CharacterDetail detail = CharacterDetail::Near);

}  // namespace rr
