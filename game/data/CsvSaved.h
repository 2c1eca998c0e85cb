#pragma once
// What the table queries need from outside the tables: a few saved values (read at the moment of
// use, never cached), the first-launch writes, and the match manager's court reward map. The
// match manager wires these once at start-up, before CsvUtils::Load, with FromLocalData; tests
// wire an in-memory stand-in. Calling a query whose hook is not wired throws std::logic_error
// naming the hook.
#include <functional>

#include "game/data/E_InventoryType.h"

namespace rr {

struct CsvSaved {
    std::function<int()> TaskLevel;  // saved TaskLevel, read with default 1
    std::function<int()> Exp;        // saved Exp, default 0
    std::function<int()> Money;      // saved Money, default 0
    std::function<bool(E_InventoryType type, int id)> IsHaveInventory;
    std::function<void(E_InventoryType type, int id, bool addNew)> SetInventoryFlag;
    std::function<void(E_InventoryType type, int id)> SetInventoryId;
    // Whether the match manager's court reward map (level -> court) has an entry for the level.
    std::function<bool(int level)> HasSceneReward;

    // Every hook through LocalDataManager (the game's saved data); the court reward map is the
    // match manager's, so it is handed in.
    static CsvSaved FromLocalData(std::function<bool(int level)> hasSceneReward);
};

}  // namespace rr
