#pragma once
// The start-up check of the dunk content against the tables: every row of the dunk table has its
// clip ("dunk" + the id in two digits) and its travel curve, and the curve has moved by the row's
// highest point (a curve that has not would stretch the run-up without end); every cheer a role
// names has its clip ("show" + two digits). Without it such a fault would surface as a player
// frozen in the middle of a dunk; with it the start-up stops with one TableError naming the
// table, the line and what is missing.
#include "game/content/characters/PlacementCurves.h"

namespace rr {

class Csv;
class RuntimeAnimatorController;

void CheckDunkContent(const Csv& csv, const DunkTravel& travel, const RuntimeAnimatorController& controller);
// The content the game ships: the travel curves made from `csv` and the characters' controller.
void CheckDunkContent(const Csv& csv);

}  // namespace rr
