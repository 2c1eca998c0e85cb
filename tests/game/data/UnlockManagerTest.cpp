// Unlocks by statistic and purchases with money, on fixture item tables: which items a new count
// unlocks (by condition type, at, below and past the number), the kind and table order of the
// announcements, what owning writes and reports, and which purchases go through.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/LocalDataManager.h"
#include "game/data/StatisticsFixture.h"
#include "game/data/TableFixtures.h"

namespace rr {
namespace {

using test::OverrideTable;
using Item = std::pair<E_InventoryType, int>;
constexpr E_InventoryType R = E_InventoryType::Role, S = E_InventoryType::Scene, B = E_InventoryType::Ball;

std::string RoleRow(int id, const char* unlock) {
    return std::to_string(id) + ",BM_R" + std::to_string(id) + ",2," + unlock + ",0,0,0,1$2,1$7,1,1,10$20$30";
}
std::string SceneRow(int id, const char* unlock) {
    return std::to_string(id) + ",Scene_" + std::to_string(id) + "," + unlock + ",0";
}
std::string BallRow(int id, const char* unlock) {
    return std::to_string(id) + ",ball" + std::to_string(id) + "," + unlock + ",0,0";
}

class UnlockManagerTest : public test::StatisticsTest {
protected:
    void SetUp() override {
        StatisticsTest::SetUp();
        // Condition numbers: 1 Steal, 2 Bump, 3 Score, 4 Win, 5 Exp, 6 Rank, 7 Money.
        OverrideTable("BasicRole",
                      {RoleRow(1, "none"), RoleRow(2, "3$10"), RoleRow(3, "1$5"), RoleRow(4, "7$300")});
        OverrideTable("BasicScene", {SceneRow(1, "none"), SceneRow(2, "3$10"), SceneRow(3, "7$800")});
        OverrideTable("BasicBall",
                      {BallRow(1, "none"), BallRow(2, "3$10"), BallRow(3, "3$10"), BallRow(4, "1$5"),
                       BallRow(5, "2$5"), BallRow(6, "4$5"), BallRow(7, "5$5"), BallRow(8, "6$100"),
                       BallRow(9, "7$100"), BallRow(10, "3$12")});
        Load();
    }
    // Every owned item that the first launch did not grant, kind by kind in table order.
    std::vector<Item> Earned() const {
        std::vector<Item> out;
        for (E_InventoryType kind : {R, S, B})
            for (int id : *CsvUtils::GetInventoryKey(kind))
                if (id != 1 && LocalDataManager::IsHaveInventory(kind, id)) out.push_back({kind, id});
        return out;
    }
};

TEST_F(UnlockManagerTest, ANewCountUnlocksTheUnownedItemsOfItsConditionThatItMeets) {
    struct Case {
        E_UnlockType type;
        int num;
        std::vector<Item> unlocked;
    } cases[] = {
        {E_UnlockType::Score, 9, {}},
        {E_UnlockType::Score, 10, {{R, 2}, {S, 2}, {B, 2}, {B, 3}}},
        {E_UnlockType::Score, 12, {{R, 2}, {S, 2}, {B, 2}, {B, 3}, {B, 10}}},  // the count jumped past 10
        {E_UnlockType::Steal, 4, {}},
        {E_UnlockType::Steal, 5, {{R, 3}, {B, 4}}},
        {E_UnlockType::Bump, 5, {{B, 5}}},
        {E_UnlockType::Win, 7, {{B, 6}}},
        {E_UnlockType::Exp, 5, {{B, 7}}},
        // A smaller rank is better: place 100 or any better place meets "rank 100".
        {E_UnlockType::Rank, 101, {}},
        {E_UnlockType::Rank, 100, {{B, 8}}},
        {E_UnlockType::Rank, 1, {{B, 8}}},
        {E_UnlockType::Rank, 0, {}},        // no place at all
        {E_UnlockType::Money, 100000, {}},  // money items are bought, never handed out
        {E_UnlockType::None, 100000, {}},
    };
    for (const Case& c : cases) {
        FreshSave();
        unlock->Unlock(c.type, c.num);
        const std::string what =
            "type " + std::to_string(static_cast<int>(c.type)) + ", num " + std::to_string(c.num);
        EXPECT_EQ(Earned(), c.unlocked) << what;
        std::vector<E_InventoryType> kinds;
        for (const Item& i : c.unlocked) kinds.push_back(i.first);
        EXPECT_EQ(announced, kinds) << what;
    }
}

TEST_F(UnlockManagerTest, EachUnlockedItemIsAnnouncedListedAsNewAndReportedAtOnce) {
    unlock->Unlock(E_UnlockType::Score, 10);
    EXPECT_EQ(announced, (std::vector<E_InventoryType>{R, S, B, B}));
    EXPECT_EQ(Prefs::GetString("NewRole"), "2");
    EXPECT_EQ(Prefs::GetString("NewScene"), "2");
    EXPECT_EQ(Prefs::GetString("NewBall"), "2|3");
    EXPECT_EQ(Events(), (std::vector<std::string>{"FNew_Skin/Skin=role2", "RoleUnlockCount/count=2",
                                                  "FNew_Skin/Skin=scene2", "SceneUnlockCount/count=2",
                                                  "FNew_Skin/Skin=ball2", "BallUnlockCount/count=2",
                                                  "FNew_Skin/Skin=ball3", "BallUnlockCount/count=3"}));

    // Owned items are skipped: the next point unlocks, announces and reports nothing again.
    host->ClearRecords();
    announced.clear();
    unlock->Unlock(E_UnlockType::Score, 11);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Prefs::GetString("NewBall"), "2|3");
}

TEST_F(UnlockManagerTest, BuyTakesThePriceOnlyForAnUnownedMoneyItemThatTheMoneyCovers) {
    struct Case {
        Item item;
        int money;
        bool owned;  // before the purchase
        bool bought;
        int moneyAfter;
    } cases[] = {
        {{B, 9}, 150, false, true, 50},
        {{B, 9}, 100, false, true, 0},
        {{B, 9}, 99, false, false, 99},
        {{B, 9}, 500, true, false, 500},     // a second tap does not charge twice
        {{B, 2}, 1000, false, false, 1000},  // a Score item cannot be bought
        {{R, 4}, 300, false, true, 0},
        {{S, 3}, 1000, false, true, 200},
        {{B, 77}, 1000, false, false, 1000},  // no such ball
    };
    for (const Case& c : cases) {
        FreshSave();
        LocalDataManager::SetLocalData(LocalDataType::Money, c.money);
        if (c.owned) LocalDataManager::SetInventoryFlag(c.item.first, c.item.second, false);
        host->ClearRecords();
        const std::string what = "kind " + std::to_string(static_cast<int>(c.item.first)) + " id " +
                                 std::to_string(c.item.second) + " with " + std::to_string(c.money);
        EXPECT_EQ(unlock->Buy(c.item.first, c.item.second), c.bought) << what;
        EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 0), c.moneyAfter) << what;
        EXPECT_EQ(LocalDataManager::IsHaveInventory(c.item.first, c.item.second), c.bought || c.owned)
            << what;
        // A bought item is not new: the player is looking at it in the shop.
        EXPECT_FALSE(LocalDataManager::IsNewInventory(c.item.first, c.item.second)) << what;
        EXPECT_EQ(Events().size(), c.bought ? 2u : 0u) << what;
        EXPECT_TRUE(announced.empty()) << what;
    }
}

TEST_F(UnlockManagerTest, AnUnownedItemWithoutAConditionIsNeitherUnlockedNorSold) {
    // A save that lost the first launch's flag of the free ball.
    ASSERT_TRUE(Prefs::DeleteKey("BallFlag1"));
    for (E_UnlockType type : {E_UnlockType::None, E_UnlockType::Score, E_UnlockType::Steal})
        unlock->Unlock(type, 10);
    EXPECT_EQ(Earned(), (std::vector<Item>{{R, 2}, {R, 3}, {S, 2}, {B, 2}, {B, 3}, {B, 4}}));
    EXPECT_FALSE(LocalDataManager::IsHaveInventory(B, 1));

    LocalDataManager::SetLocalData(LocalDataType::Money, 1000);
    EXPECT_FALSE(unlock->Buy(B, 1));
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 0), 1000);
}

}  // namespace
}  // namespace rr
