#pragma once
// The body of a role as one skinned mesh: chunky low-poly parts (big head and hands, big
// sneakers), each bound rigidly to its bone and coloured by a swatch of the role's picture.
#include "engine/render/Mesh.h"
#include "game/content/characters/CharacterSkeleton.h"
#include "game/content/characters/RoleLook.h"

namespace rr {

// Built at the skeleton's rest pose, with its bind poses; bone indices are BoneId values.
MeshPtr BuildCharacterMesh(const RoleLook& look, const Skeleton& skeleton);

}  // namespace rr
