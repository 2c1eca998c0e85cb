#pragma once
// The parts a court is built from, one file each: the floor with its lines and team zones, the
// baskets, the backdrop every quality level shows, and the two sets of extras the quality level
// may leave out.
#include <memory>

#include "engine/anim/RuntimeAnimatorController.h"
#include "game/content/court/CourtMood.h"

namespace rr {

class CourtView;
class Transform;

namespace courtkit {

void BuildFloor(const CourtMood& mood, Transform* root, CourtView& view);
void BuildBaskets(const CourtMood& mood, Transform* root, CourtView& view);
void BuildBackdrop(const CourtMood& mood, Transform* root);
// Light extras (above the lowest quality): fences, benches, trees, boards.
void BuildSmallExtras(const CourtMood& mood, Transform* root);
// Heavy extras (above Low): crowds, buildings, skylines.
void BuildBigExtras(const CourtMood& mood, Transform* root);

// The baskets' shared controller: "Anim01" snap, "Anim02" hang, "Anim03" heavy.
std::shared_ptr<RuntimeAnimatorController> BasketController();

}  // namespace courtkit
}  // namespace rr
