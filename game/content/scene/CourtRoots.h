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

GameObject* BuildCourtRoots(Transform* parent = nullptr, BgManager::MatchLinks links = {});

}  // namespace rr
