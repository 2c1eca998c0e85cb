/*
 * Builds the hooks that connect the table queries to the saved data, each lambda asking
 * LocalDataManager anew on every call.
 */
#include "game/data/CsvSaved.h"

#include "game/data/LocalDataManager.h"

namespace rr {

CsvSaved CsvSaved::FromLocalData(std::function<bool(int level)> hasSceneReward) {
    CsvSaved s;
    s.TaskLevel = [] { return LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1); };
    s.Exp = [] { return LocalDataManager::GetLocalData(LocalDataType::Exp, 0); };
    s.Money = [] { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); };
    s.IsHaveInventory = [](E_InventoryType type, int id) {
        return LocalDataManager::IsHaveInventory(type, id);
    };
    s.SetInventoryFlag = [](E_InventoryType type, int id, bool addNew) {
        LocalDataManager::SetInventoryFlag(type, id, addNew);
    };
    s.SetInventoryId = [](E_InventoryType type, int id) { LocalDataManager::SetInventoryId(type, id); };
    // An empty function is accepted here; the error comes only when CsvUtils::IsHaveReward needs
    // the hook.
    s.HasSceneReward = std::move(hasSceneReward);
    return s;
}

}  // namespace rr
