#include "game/data/UnlockManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"

namespace rr {
namespace {

struct Condition {
    E_UnlockType type;
    int num;
};

// The item's condition; nothing for an item without a row or without a condition (a free item,
// owned from the first launch). The table checks make every non-empty cell a pair.
std::optional<Condition> ConditionOf(E_InventoryType kind, int id) {
    const IntList* cell = CsvUtils::GetUnlockCell(kind, id);
    if (!cell || cell->size() < 2) return std::nullopt;
    return Condition{static_cast<E_UnlockType>((*cell)[0]), (*cell)[1]};
}

const char* KindName(E_InventoryType kind) {
    switch (kind) {
        case E_InventoryType::Role:
            return "role";
        case E_InventoryType::Scene:
            return "court";
        case E_InventoryType::Ball:
            return "ball";
    }
    return "item";
}

}  // namespace

void UnlockManager::Awake() { Instance.Set(this); }

bool UnlockManager::IsMet(E_UnlockType type, int need, int num) {
    // Places start at 1: a rank of 0 or less is no place (a ranking not built yet), and would
    // otherwise meet every Rank condition at once.
    if (type == E_UnlockType::Rank) return num >= 1 && num <= need;
    return num >= need;
}

void UnlockManager::Unlock(E_UnlockType type, int num) {
    // A Money condition is a price, not a count: a caller passing the saved money here would give
    // the shop away. None names no statistic.
    if (type == E_UnlockType::Money || type == E_UnlockType::None) return;
    for (E_InventoryType kind : {E_InventoryType::Role, E_InventoryType::Scene, E_InventoryType::Ball}) {
        for (int id : *CsvUtils::GetInventoryKey(kind)) {
            // The condition first: it is in memory, while the owned flag is a read of the saved
            // data, and most items do not meet the new count. Free items (no condition) are
            // never unlocked here, owned or not.
            const std::optional<Condition> c = ConditionOf(kind, id);
            if (!c || c->type != type || !IsMet(type, c->num, num)) continue;
            if (LocalDataManager::IsHaveInventory(kind, id)) continue;
            StartUnlock(kind);
            LocalDataManager::SetInventoryFlag(kind, id, true);
        }
    }
}

bool UnlockManager::Buy(E_InventoryType type, int index) {
    if (!CsvUtils::GetInventoryKey(type)) {
        Log::Warn("UnlockManager: no item kind ", static_cast<int>(type), " to buy from");
        return false;
    }
    // An owned item is never sold again: a second tap on the buy button would take the price
    // twice.
    if (LocalDataManager::IsHaveInventory(type, index)) return false;
    const std::optional<Condition> c = ConditionOf(type, index);
    if (!c) {
        Log::Warn("UnlockManager: ", KindName(type), " ", index,
                  " has no table row or no condition; not sold");
        return false;
    }
    if (c->type != E_UnlockType::Money) return false;
    if (c->num < 0) {
        Log::Warn("UnlockManager: ", KindName(type), " ", index, " has a negative price (", c->num,
                  "); not sold");
        return false;
    }
    const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
    if (money < c->num) return false;
    LocalDataManager::SetLocalData(LocalDataType::Money, money - c->num);
    LocalDataManager::SetInventoryFlag(type, index, false);
    return true;
}

void UnlockManager::StartUnlock(E_InventoryType kind) {
    if (startUnlock) startUnlock(kind);
}

}  // namespace rr
