#pragma once
// The courts of the main scene and their manager: under `parent`, the object "Courts" carrying
// the BgManager, one root per court slot holding that slot's court ("Court/<id>" of ids 1 to 4,
// with its CourtView), and "RoadBg", the root the progress road's background is built under.
// Everything starts as on the start screens: every court hidden, the road background shown.
// The manager's creation step runs once everything is in place (it adds the extras of the
// quality level), so `links` are in place for its first Show.
#include "game/presentation/BgManager.h"

namespace rr {

class GameObject;
class Transform;

// With `firstCourt` (an id), only that court is built now and the others when first shown
// (each court is a good part of the start-up); 0 builds all four at once.
GameObject* BuildCourtRoots(Transform* parent = nullptr, BgManager::MatchLinks links = {}, int firstCourt = 0);

}  // namespace rr
