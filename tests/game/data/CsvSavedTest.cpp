// The query layer over the real saved data: the first-launch grant lands in the store under the
// saved-data keys, and the video offers follow the saved road level and owned flags.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"

namespace rr {
namespace {

class CsvSavedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Install(KeyValueStore::InMemory());
        CsvUtils::SetSaved(CsvSaved::FromLocalData([this](int level) { return level == courtLevel; }));
        csv = std::make_unique<Csv>();
    }
    void TearDown() override {
        CsvUtils::SetSaved({});
        Prefs::Install(nullptr);
    }
    void Load() {
        CsvUtils::Load(*csv);
        GlobalCsv::Load(*csv);
    }
    std::unique_ptr<Csv> csv;
    int courtLevel = 5;
};

TEST_F(CsvSavedTest, FirstLaunchOwnsTheFreeItemsInTheStore) {
    Load();
    CsvUtils::InitFirst();
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(E_InventoryType::Ball, 1));
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(E_InventoryType::Role, 1));
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(E_InventoryType::Scene, 1));
    EXPECT_FALSE(LocalDataManager::IsHaveInventory(E_InventoryType::Ball, 2));
    EXPECT_FALSE(LocalDataManager::IsHaveInventory(E_InventoryType::Scene, 2));
    EXPECT_EQ(LocalDataManager::GetInventoryId(E_InventoryType::Role), GlobalCsv::Get().baseRoleID);
    EXPECT_EQ(LocalDataManager::GetInventoryId(E_InventoryType::Ball), GlobalCsv::Get().baseBallID);
    EXPECT_EQ(LocalDataManager::GetInventoryId(E_InventoryType::Scene), GlobalCsv::Get().baseSceneID);
    // Nothing granted at the first launch counts as new in the shop.
    EXPECT_TRUE(LocalDataManager::GetIntArray(LocalDataType::NewRole).empty());
    EXPECT_TRUE(LocalDataManager::GetIntArray(LocalDataType::NewBall).empty());
    EXPECT_EQ(CsvUtils::GetInitAdScene(), 2);
}

TEST_F(CsvSavedTest, VideoOffersFollowTheSavedLevelAndOwnership) {
    // The shipped video roles sit at 8, 17, 32, 45, 58 and 70.
    LocalDataManager::SetLocalData(LocalDataType::TaskLevel, 20);
    LocalDataManager::SetLocalData(LocalDataKey(LocalDataType::RoleFlag, 4), 1);  // the level-17 role
    Load();
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(8), 0);
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(73), 3);  // passed and not owned: offered again
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(88), 0);  // the owned level-17 role takes no slot
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(32), 5);
    EXPECT_TRUE(CsvUtils::IsHaveReward(false, 5));  // the court reward map handed in
    EXPECT_FALSE(CsvUtils::IsHaveReward(false, 6));

    LocalDataManager::SetLocalData(LocalDataType::Money, 99);
    LocalDataManager::SetLocalData(LocalDataKey(LocalDataType::BallFlag, 1), 1);
    EXPECT_FALSE(CsvUtils::CanBuyInShop());  // the second ball costs 100
    LocalDataManager::SetLocalData(LocalDataType::Money, 100);
    EXPECT_TRUE(CsvUtils::CanBuyInShop());
}

}  // namespace
}  // namespace rr
