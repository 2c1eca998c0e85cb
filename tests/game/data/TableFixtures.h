#pragma once
// Helpers for the table tests: small fixture tables put under a resource path with
// Assets::Override (the other tables come from the shipped files), and an in-memory stand-in
// for the saved values the queries read.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"

namespace rr::test {

// Three header lines and the given rows, every line ending in CR LF as in the shipped files.
inline std::string TableText(const std::vector<std::string>& rows) {
    std::string s = "names\r\ntypes\r\nnotes\r\n";
    for (const std::string& r : rows) s += r + "\r\n";
    return s;
}

inline void OverrideTable(const std::string& name, const std::vector<std::string>& rows) {
    Assets::Override("data/" + name, TableText(rows));
}

struct FakeSaved {
    int taskLevel = 1;
    int exp = 0;
    int money = 0;
    std::set<std::pair<E_InventoryType, int>> owned;
    std::set<int> sceneRewardLevels;
    // What InitFirst wrote, in order.
    std::vector<std::pair<E_InventoryType, int>> flagged;
    std::vector<bool> flaggedAddNew;
    std::vector<std::pair<E_InventoryType, int>> selected;

    void Own(E_InventoryType t, int id) { owned.insert({t, id}); }

    CsvSaved Hooks() {
        CsvSaved h;
        h.TaskLevel = [this] { return taskLevel; };
        h.Exp = [this] { return exp; };
        h.Money = [this] { return money; };
        h.IsHaveInventory = [this](E_InventoryType t, int id) { return owned.count({t, id}) != 0; };
        h.SetInventoryFlag = [this](E_InventoryType t, int id, bool addNew) {
            owned.insert({t, id});
            flagged.push_back({t, id});
            flaggedAddNew.push_back(addNew);
        };
        h.SetInventoryId = [this](E_InventoryType t, int id) { selected.push_back({t, id}); };
        h.HasSceneReward = [this](int level) { return sceneRewardLevels.count(level) != 0; };
        return h;
    }
};

// Fixture tables are cleared after every test, and the query layer is unhooked from the
// fixture's saved data (it would otherwise point at a destroyed object).
class TableTest : public ::testing::Test {
protected:
    void TearDown() override {
        Assets::ClearOverrides();
        CsvUtils::SetSaved({});
    }
    FakeSaved saved;
};

}  // namespace rr::test
