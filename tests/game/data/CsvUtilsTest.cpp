// The query layer: the video-role re-slotting, the reward maps and their invariants, the rank
// ladder, the opponents' roles, the dunk cameras, prices and the first-launch grant. Fixture
// tables replace single tables; every other table is the shipped one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/Csv.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/TableError.h"
#include "game/data/TableFixtures.h"

namespace rr {
namespace {

using test::OverrideTable;

// A role row that passes the shape checks; only the reward columns vary.
std::string Role(int id, int video, int chest = 0, int level = 0, const char* unlock = "1$10") {
    // The parameter order is not the column order: the row holds unlock, level, video, chest.
    // Role(2, 0, 1, 30) gives "2,BM_R2,2,1$10,30,0,1," and then the fixed cells.
    return std::to_string(id) + ",BM_R" + std::to_string(id) + ",2," + unlock + "," + std::to_string(level) +
           "," + std::to_string(video) + "," + std::to_string(chest) + ",1$2,1$7,1,1,10$20$30";
}
// An unlock cell of none means the item is free: it has no condition and is granted at the first
// launch.
std::string FreeRole(int id) { return Role(id, 0, 0, 0, "none"); }
// The resource name ends in the id because loading rejects a ball whose name has no number for its
// trail effect. Here too the row holds level before video, the reverse of the parameters.
std::string Ball(int id, int video, int level = 0, const char* unlock = "7$100") {
    return std::to_string(id) + ",ball" + std::to_string(id) + "," + unlock + "," + std::to_string(level) +
           "," + std::to_string(video);
}

// Tests first set their overrides and the saved values that Load() uses, then call Load(), then
// query. The video offers are worked out while loading, so a task level changed afterwards would
// not be reflected in them.
class CsvUtilsTest : public test::TableTest {
protected:
    // Loads the store with the current overrides and the fake saved data.
    void Load() {
        // The hooks go in first because CsvUtils::Load already asks for the saved task level.
        CsvUtils::SetSaved(saved.Hooks());
        csv = std::make_unique<Csv>();
        CsvUtils::Load(*csv);
        GlobalCsv::Load(*csv);
    }
    // Held by the fixture so that the store is still alive when the queries run after Load() has
    // returned.
    std::unique_ptr<Csv> csv;
};

// The answer is the smallest 73 + 15k that is not below the task level. A level that sits on a
// slot gets that slot, so 88 stays 88, while 89 moves on to 103.
TEST(CsvUtilsSlots, FirstSpareSlotIsTheNextLevelOfTheForm73Plus15k) {
    const std::pair<int, int> cases[] = {{1, 73},   {10, 73},  {73, 73},   {74, 88},  {88, 88},
                                         {89, 103}, {90, 103}, {103, 103}, {104, 118}};
    for (auto [c, s] : cases) {
        EXPECT_EQ(CsvUtils::FirstSpareSlot(c), s) << "task level " << c;
    }
}

// At level 90 the first spare slot is 103. Roles 2 and 3, at 40 and 50, are passed and take 103
// and 118 in table order. Role 4 at 95 is still ahead and keeps its own level.
TEST_F(CsvUtilsTest, PassedVideoRolesAreOfferedAgainFromTheSpareSlotsAtLevel90) {
    OverrideTable("BasicRole", {FreeRole(1), Role(2, 40), Role(3, 50), Role(4, 95)});
    saved.taskLevel = 90;
    Load();
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(103), 2);
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(118), 3);
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(95), 4);
    // The offer has moved away, so the old level answers 0, which means no role.
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(40), 0);
    EXPECT_EQ(CsvUtils::NewRoleReward().size(), 3u);
    // The road still marks the roles' own levels.
    EXPECT_TRUE(CsvUtils::IsHaveReward(true, 40));
    EXPECT_TRUE(CsvUtils::IsHaveReward(true, 50));
}

// Level 10 lies below the first spare slot, so the passed roles start at 73 itself. Role 4 at 40
// is not passed yet, and a re-offered role may well land behind it.
TEST_F(CsvUtilsTest, AtLevel10PassedVideoRolesComeBackFrom73) {
    OverrideTable("BasicRole", {FreeRole(1), Role(2, 5), Role(3, 8), Role(4, 40)});
    saved.taskLevel = 10;
    Load();
    EXPECT_EQ(CsvUtils::NewRoleReward(), (std::map<int, int>{{73, 2}, {88, 3}, {40, 4}}));
}

// Offers depend on ownership, but the reward flags do not. Level 5 therefore stays flagged
// although nothing is offered there any more.
TEST_F(CsvUtilsTest, AnOwnedVideoRoleGetsNoOfferButKeepsItsRewardFlag) {
    OverrideTable("BasicRole", {FreeRole(1), Role(2, 5), Role(3, 8)});
    saved.taskLevel = 10;
    saved.Own(E_InventoryType::Role, 2);
    Load();
    // Role 2 is owned: role 3 takes the first slot.
    EXPECT_EQ(CsvUtils::NewRoleReward(), (std::map<int, int>{{73, 3}}));
    EXPECT_EQ(CsvUtils::GetLevelVideoRole(5), 0);
    EXPECT_TRUE(CsvUtils::RewardFlag().count(5));
    EXPECT_TRUE(CsvUtils::RewardFlag().count(8));
    // With false the current offers are asked, and with true the flags. Level 5 is flagged but has
    // no offer, while 73 now carries role 3.
    EXPECT_FALSE(CsvUtils::IsHaveReward(false, 5));
    EXPECT_TRUE(CsvUtils::IsHaveReward(false, 73));
}

// Role 2 has chest 1 and level reward 30, role 3 only chest 4. Ball 3 is a level reward at 31, and
// balls 2 and 4 are video offers at 22 and 60.
TEST_F(CsvUtilsTest, RewardMapsChestsAndRewardFlags) {
    OverrideTable("BasicRole", {FreeRole(1), Role(2, 0, 1, 30), Role(3, 0, 4)});
    OverrideTable("BasicBall", {Ball(1, 0, 0, "none"), Ball(2, 22), Ball(3, 0, 31), Ball(4, 60)});
    saved.sceneRewardLevels = {17};
    Load();
    EXPECT_EQ(CsvUtils::GetRoleByCardShow(1), 2);
    EXPECT_EQ(CsvUtils::GetRoleByCardShow(4), 3);
    // A chest without a role gives -1, whereas the level lookups give 0 when they find nothing.
    EXPECT_EQ(CsvUtils::GetRoleByCardShow(2), -1);
    EXPECT_EQ(CsvUtils::GetLevelRewardRole(30), 2);
    EXPECT_EQ(CsvUtils::GetLevelRewardRole(31), 0);
    EXPECT_EQ(CsvUtils::GetLevelRewardBall(31), 3);
    EXPECT_EQ(CsvUtils::GetLevelVideoBall(22), 2);
    EXPECT_EQ(CsvUtils::GetLevelVideoBall(23), 0);
    // The shipped court steps 5, 8 and 12 add up to the levels 5, 13 and 25. The ball videos add
    // 22 and 60. The level rewards at 30 and 31 set no flag.
    EXPECT_EQ(CsvUtils::RewardFlag(), (std::set<int>{5, 13, 25, 22, 60}));
    // Not done: a video offer or a court reward on the level.
    EXPECT_TRUE(CsvUtils::IsHaveReward(false, 22));
    EXPECT_TRUE(CsvUtils::IsHaveReward(false, 17));
    // Level 5 is flagged as a court level, but the saved-data hook reports a court reward only at
    // 17. For the same reason 17 fails below when the flags are asked.
    EXPECT_FALSE(CsvUtils::IsHaveReward(false, 5));
    EXPECT_FALSE(CsvUtils::IsHaveReward(true, 17));
    EXPECT_EQ(*CsvUtils::GetInventoryKey(E_InventoryType::Ball), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(*CsvUtils::GetInventoryKey(E_InventoryType::Role), (std::vector<int>{1, 2, 3}));
    // A value outside the enum gives a null list, so a caller with an unchecked type has to test
    // the pointer before using it.
    EXPECT_EQ(CsvUtils::GetInventoryKey(static_cast<E_InventoryType>(7)), nullptr);
}

// One set of replaced tables that parse well but contradict each other or a rule, with the cell
// the error must name. The task level matters where a passed role is offered again.
struct InvariantCase {
    const char* name;
    std::map<std::string, std::vector<std::string>> tables;
    int taskLevel;
    const char* table;
    int line;
    const char* column;
    const char* text;
};

TEST_F(CsvUtilsTest, BrokenRewardInvariantsStopTheStartUpNamingTheCell) {
    const InvariantCase cases[] = {
        {"two roles on one level reward",
         {{"BasicRole", {FreeRole(1), Role(2, 0, 0, 7), Role(3, 0, 0, 7)}}},
         1,
         "BasicRole",
         6,
         "levelUnlock",
         "7"},
        {"two roles on one chest",
         {{"BasicRole", {FreeRole(1), Role(2, 0, 3), Role(3, 0, 3)}}},
         1,
         "BasicRole",
         6,
         "chestUnlock",
         "3"},
        {"two balls on one level reward",
         {{"BasicBall", {Ball(1, 0, 0, "none"), Ball(2, 0, 9), Ball(3, 0, 9)}}},
         1,
         "BasicBall",
         6,
         "levelUnlock",
         "9"},
        {"a ball video on a court level",
         {{"BasicBall", {Ball(1, 0, 0, "none"), Ball(2, 13)}}},
         1,
         "BasicBall",
         5,
         "videoUnlock",
         "13"},
        {"a ball video on a role video level",
         {{"BasicRole", {FreeRole(1), Role(2, 30)}}, {"BasicBall", {Ball(1, 0, 0, "none"), Ball(2, 30)}}},
         1,
         "BasicBall",
         5,
         "videoUnlock",
         "30"},
        {"two balls on one video level",
         {{"BasicBall", {Ball(1, 0, 0, "none"), Ball(2, 40), Ball(3, 40)}}},
         1,
         "BasicBall",
         6,
         "videoUnlock",
         "40"},
        // At level 80 role 2 (video 10, passed) moves to slot 88, where role 3 has its own offer.
        {"a re-offered role on another role's level",
         {{"BasicRole", {FreeRole(1), Role(2, 10), Role(3, 88)}}},
         80,
         "BasicRole",
         6,
         "videoUnlock",
         "88"},
        {"a ball resource without a trail number",
         {{"BasicBall", {"1,ballX,none,0,0"}}},
         1,
         "BasicBall",
         4,
         "resource",
         "ballX"},
        {"a role dunk without a Dunk row",
         {{"BasicRole", {"1,BM_A,2,none,0,0,0,1,1$99,1,1,1$2$3"}}},
         1,
         "BasicRole",
         4,
         "dunkAct",
         "1$99"},
        {"a colour with two numbers",
         {{"BasicRole", {"1,BM_A,2,none,0,0,0,1,1,1,1,1$2"}}},
         1,
         "BasicRole",
         4,
         "colorValue",
         "1$2"},
        {"an unlock condition without its count",
         {{"BasicScene", {"1,S,none,0", "2,S,7,5"}}},
         1,
         "BasicScene",
         5,
         "unlockType",
         "7"},
        {"a line-up naming AI state 9",
         {{"Team", {"1,0,1,1$5$9$6,1,1"}}},
         1,
         "Team",
         4,
         "aiGroup",
         "1$5$9$6"},
        {"a line-up with three AI states", {{"Team", {"1,0,1,1$5$3,1,1"}}}, 1, "Team", 4, "aiGroup", "1$5$3"},
        {"a line-up naming a missing attribute row",
         {{"Team", {"1,0,1,1$5$3$6,77,1"}}},
         1,
         "Team",
         4,
         "attriID",
         "77"},
        {"a dunk without one offset pair per key",
         {{"BasicRole", {"1,BM_A,2,none,0,0,0,1,1,1,1,1$2$3"}},
          {"Dunk", {"1,56,1,26,0$16$32$52,1$0.4$1,24$32,500$120"}}},
         1,
         "Dunk",
         4,
         "offsetNum",
         "500$120"},
        {"dunk camera key frames out of order",
         {{"BasicRole", {"1,BM_A,2,none,0,0,0,1,1,1,1,1$2$3"}},
          {"Dunk", {"1,56,1,26,0$32$16$52,1$0.4$1,24$32$40,500$120|420$200|160$260"}}},
         1,
         "Dunk",
         4,
         "dunkLensFrameGroup",
         "0$32$16$52"},
        {"a dunk camera without a field of view",
         {{"DunkLens", {"1,0$0$450,20,20,none,none,0,1$2$3$4$5$6,1$2$3$4$5$6,1$2$3$4$5$6,1$2$3$4$5$6"}}},
         1,
         "DunkLens",
         4,
         "field",
         "0"},
        {"a dunk camera key with five numbers",
         {{"DunkLens", {"1,0$0$450,20,20,none,none,60,1$2$3$4$5$6,1$2$3$4$5,1$2$3$4$5$6,1$2$3$4$5$6"}}},
         1,
         "DunkLens",
         4,
         "frame2Num",
         "1$2$3$4$5"},
    };
    for (const InvariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases replace different tables, so leftovers from the one before could raise the
        // wrong error.
        Assets::ClearOverrides();
        for (const auto& [table, rows] : c.tables) OverrideTable(table, rows);
        // The fixture object is shared by all the cases in this loop, so the level is set each
        // time; the 80 of one case would otherwise leak into the next.
        saved.taskLevel = c.taskLevel;
        try {
            // The error may come from parsing in the Csv constructor or from the checks that
            // follow. Load() runs both, so the case need not know which.
            Load();
            ADD_FAILURE() << "loaded without an error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.Table(), c.table) << e.what();
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_EQ(e.Text(), c.text) << e.what();
        }
    }
}

// Row 102 is left out while 1 and 101 stay. Team is replaced as well, so that its line-up refers
// only to row 1 and the error cannot come from a line-up with a missing attribute row.
TEST_F(CsvUtilsTest, TheTutorialAttributeRowsMustExist) {
    OverrideTable("RoleAttri", {"1,110,260,160,148,6,40,14,2,3,2.6,0.45,1.2,0.3,8,135",
                                "101,60,200,70,55,2,16,6,2,1.5,1.2,1,2.5,0.5,6,200"});
    OverrideTable("Team", {"1,0,1,1$5$3$6,1,1"});
    try {
        Load();
        ADD_FAILURE() << "loaded without row 102";
    } catch (const TableError& e) {
        EXPECT_EQ(e.Table(), "RoleAttri");
        EXPECT_NE(std::string(e.what()).find("102"), std::string::npos) << e.what();
    }
}

// A threshold belongs to the rank it opens: 9 is still rank 1 and 10 is already rank 2. Past the
// last threshold the top rank stays. A negative score lies below the first row and looks for a row
// with id 0.
TEST_F(CsvUtilsTest, RankByScoreAtExactThresholds) {
    Load();  // the shipped ladder: 0, 10, 25, 45 ... 2600
    const std::pair<int, int> cases[] = {{0, 1},  {9, 1},     {10, 2},    {11, 2},       {24, 2},
                                         {25, 3}, {2599, 20}, {2600, 21}, {1000000, 21}, {-5, 0}};
    for (auto [score, id] : cases) {
        const Rank* r = CsvUtils::GetRankByScore(score);
        if (id == 0) {
            EXPECT_EQ(r, nullptr) << "score " << score;  // no row 0 in the shipped ladder
        } else {
            ASSERT_NE(r, nullptr) << "score " << score;
            EXPECT_EQ(r->id, id) << "score " << score;
        }
    }
}

// Row 0 is placed last with a huge threshold to show that it is found by its id, not by its
// position. Score 3 is below the first threshold of 5, so the walk ends before any rank is
// reached. Score 500 passes 5 and 10 and stops at 99999, which leaves rank 2.
TEST_F(CsvUtilsTest, BelowTheFirstRankTheRowWithIdZeroIsTheAnswer) {
    OverrideTable("Rank", {"1,A,1,5,0,0,0,0,0", "2,B,1,10,0,0,0,0,0", "0,Unranked,0,99999,0,0,0,0,0"});
    Load();
    ASSERT_NE(CsvUtils::GetRankByScore(3), nullptr);
    EXPECT_EQ(CsvUtils::GetRankByScore(3)->id, 0);
    EXPECT_EQ(CsvUtils::GetRankByScore(5)->id, 1);
    // The walk stops at the first row above the score, whatever follows.
    EXPECT_EQ(CsvUtils::GetRankByScore(500)->id, 2);
}

// The only group serves role 1, so the other roles get their own id plus one. After 12 the count
// wraps round to 1.
TEST_F(CsvUtilsTest, EnemyRoleFallsBackToTheNextRoleWhenNoGroupServesIt) {
    OverrideTable("RoleGroup", {"1,1,1,21,2$3"});
    Load();
    EXPECT_EQ(CsvUtils::GetEnmeyNum(12, -1), 1);
    EXPECT_EQ(CsvUtils::GetEnmeyNum(5, -1), 6);
    EXPECT_EQ(CsvUtils::GetEnmeyNum(11, -1), 12);
}

// The cells of a row are its id, the role it serves, the lowest and highest rank, and the skins to
// draw from.
TEST_F(CsvUtilsTest, EnemyRoleAvoidsThePreviousOpponentAndRespectsTheRankRange) {
    OverrideTable("RoleGroup", {"1,1,1,21,3", "2,1,2,21,9", "3,1,1,21,4$5", "4,2,8,14,7$8"});
    Random::Seed(7);
    Load();
    for (int i = 0; i < 50; ++i) {
        // Row 1 only ever draws 3, the previous opponent; row 2 is for ranks 2 and up (Exp 0 is rank 1).
        const int skin = CsvUtils::GetEnmeyNum(1, 3);
        EXPECT_TRUE(skin == 4 || skin == 5) << skin;
        // With no previous opponent to avoid, the first row that fits decides. Row 3 fits as well,
        // yet 4 and 5 never come up.
        EXPECT_EQ(CsvUtils::GetEnmeyNum(1, -1), 3);
    }
    // Rank 11 lies inside the range 8 to 14 of row 4, the only row for role 2. The saved score is
    // read at each query, so no new Load() is needed.
    saved.exp = 400;  // rank 11
    for (int i = 0; i < 20; ++i) {
        const int skin = CsvUtils::GetEnmeyNum(2, -1);
        EXPECT_TRUE(skin == 7 || skin == 8) << skin;
    }
}

// Row 2 serves role 4 and lists 4, and row 3 serves role 6 and lists 6. The number in the message
// is the row id, not the role id. Such a row is only logged, and loading goes on.
TEST_F(CsvUtilsTest, ARoleGroupListingItsOwnRoleIsLoggedOncePerRow) {
    OverrideTable("RoleGroup", {"1,1,1,21,2$3", "2,4,1,21,4$5", "3,6,1,21,6"});
    std::vector<std::string> logged;
    // The lambda captures nothing, so the list it fills travels through the user pointer.
    Log::SetHook([](LogLevel, std::string_view m,
                    void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(m); },
                 &logged);
    Load();
    // The hook holds a pointer to a local list, so it is removed before that list goes out of
    // scope.
    Log::SetHook(nullptr, nullptr);
    std::vector<std::string> wrong;
    for (const std::string& m : logged) {
        // Other messages may be logged during loading, so only those about role groups are
        // compared.
        if (m.find("role group data wrong") != std::string::npos) wrong.push_back(m);
    }
    EXPECT_EQ(wrong, (std::vector<std::string>{"role group data wrong 2", "role group data wrong 3"}));
}

// The size cells are full widths around the centre. Row 1 covers x from -10 to 10 and row 2 from
// -5 to 15, both with z from 440 to 460. Row 3 has no size, so it covers no point and can only be
// reached as the fallback.
TEST_F(CsvUtilsTest, DunkCameraDrawsAmongCoveringRowsAndFallsBackToTheLastRow) {
    const char* frames = "1$2$3$4$5$6,1$2$3$4$5$6,1$2$3$4$5$6,1$2$3$4$5$6";
    OverrideTable("DunkLens", {std::string("1,0$0$450,20,20,none,none,60,") + frames,
                               std::string("2,5$0$450,20,20,none,none,61,") + frames,
                               std::string("3,0$0$0,0,0,none,none,62,") + frames});
    Random::Seed(11);
    Load();
    std::set<int> seen;
    // With two covering rows, 200 draws from a fixed seed are ample to see both.
    for (int i = 0; i < 200; ++i) seen.insert(CsvUtils::GetDunkCamera({0, 99, 450})->id);
    EXPECT_EQ(seen, (std::set<int>{1, 2}));  // both cover x = 0; the height is ignored
    // x = 12 is outside row 1 but inside row 2, so there is nothing to draw between.
    EXPECT_EQ(CsvUtils::GetDunkCamera({12, 0, 450})->id, 2);
    // The edges are outside (strictly between), and a point outside every area gets the last row.
    EXPECT_EQ(CsvUtils::GetDunkCamera({-10, 0, 450})->id, 3);
    EXPECT_EQ(CsvUtils::GetDunkCamera({0, 0, 460})->id, 3);
    EXPECT_EQ(CsvUtils::GetDunkCamera({100, 0, -300})->id, 3);
}

// The step counts from 0. From step 3 on there is no entry of its own, and the last value, 12, is
// used again.
TEST_F(CsvUtilsTest, ProgressLadderRepeatsItsLastStep) {
    Load();  // the shipped courts: 5, 8, 12
    EXPECT_EQ(CsvUtils::SceneUnlockList(), (std::vector<int>{5, 8, 12}));
    const std::pair<int, int> cases[] = {{0, 5}, {1, 8}, {2, 12}, {3, 12}, {40, 12}};
    for (auto [step, max] : cases) {
        EXPECT_EQ(CsvUtils::GetProgressMax(step), max) << "step " << step;
    }
}

// Neither court adds a step to the ladder. Loading accepts that, and the error comes only when a
// step is asked for, since there is no last value to repeat.
TEST_F(CsvUtilsTest, AnEmptyLadderIsAnErrorWhenAsked) {
    OverrideTable("BasicScene", {"1,S,none,0", "2,S,7$10,0"});
    Load();
    EXPECT_THROW(CsvUtils::GetProgressMax(0), std::out_of_range);
}

// The price list is indexed by how many balls are owned: with one ball owned, the next costs
// price[1].
TEST_F(CsvUtilsTest, OnlyBallsCanBeBoughtAndTheRandomPriceFollowsTheOwnedCount) {
    Load();  // shipped: 12 balls, prices 100 100 150 200 ...
    const IntList& price = GlobalCsv::Get().unlockBall;
    saved.money = 1000000;
    saved.Own(E_InventoryType::Ball, 1);
    EXPECT_FALSE(CsvUtils::CanBuyInventory(E_InventoryType::Role));
    EXPECT_FALSE(CsvUtils::CanBuyInventory(E_InventoryType::Scene));
    EXPECT_TRUE(CsvUtils::CanBuyInventory(E_InventoryType::Ball));
    EXPECT_TRUE(CsvUtils::CanBuyInShop());

    saved.Own(E_InventoryType::Ball, 4);
    // Balls 1, 4 and 9 make three owned, so the price is price[3]. The gaps in the ids show that
    // the count matters, not the highest id.
    saved.Own(E_InventoryType::Ball, 9);
    EXPECT_EQ(CsvUtils::GetRandomNum(), price[3]);
    // Having exactly the price is enough, and one coin less is not.
    saved.money = price[3] - 1;
    EXPECT_FALSE(CsvUtils::CanBuyInShop());
    saved.money = price[3];
    EXPECT_TRUE(CsvUtils::CanBuyInShop());

    for (int id : CsvUtils::BallList()) saved.Own(E_InventoryType::Ball, id);
    saved.money = 1000000;
    EXPECT_FALSE(CsvUtils::CanBuyInShop());  // nothing left to buy
    // All 12 balls are owned, so the count would point one past the price of the last ball. The
    // index is held at 11.
    EXPECT_EQ(CsvUtils::GetRandomNum(), price[CsvUtils::BallList().size() - 1]);
}

// The trail name is taken from the text after "ball" in the resource. A number below ten gets a 0
// in front: 7 becomes 07, while 12 stays as it is.
TEST_F(CsvUtilsTest, BallTrailNamesAndUnlockConditions) {
    OverrideTable("BasicBall",
                  {"1,ball1,none,0,0", "7,ball7,3$40,0,0", "12,ball12,7$300,0,0", "5,ball05,1$3,0,0"});
    Load();
    EXPECT_EQ(CsvUtils::GetBallFxName(7), "Fx/effect_ballTail07");
    EXPECT_EQ(CsvUtils::GetBallFxName(12), "Fx/effect_ballTail12");
    EXPECT_EQ(CsvUtils::GetBallFxName(1), "Fx/effect_ballTail01");
    EXPECT_EQ(CsvUtils::GetBallFxName(5), "Fx/effect_ballTail005");  // the text is kept, a 0 put in front
    // No row has id 2, and an unknown ball throws instead of giving an empty name.
    EXPECT_THROW(CsvUtils::GetBallFxName(2), std::out_of_range);

    // An unlock cell such as 3$40 holds the condition type first and its count second.
    EXPECT_EQ(CsvUtils::GetUnlockType(E_InventoryType::Ball, 7), 3);
    EXPECT_EQ(CsvUtils::GetUnlockNum(E_InventoryType::Ball, 12), 300);
    EXPECT_THROW(CsvUtils::GetUnlockType(E_InventoryType::Ball, 1), std::out_of_range);  // free: no condition
    // A type outside the enum gives 0, unlike a free item of a valid type, which throws.
    EXPECT_EQ(CsvUtils::GetUnlockType(static_cast<E_InventoryType>(9), 7), 0);
    EXPECT_EQ(CsvUtils::GetUnlockNum(static_cast<E_InventoryType>(-1), 7), 0);
}

// The row holds its id, then seven scores 11 to 17, then seven rewards 21 to 27. Tier n thus reads
// 10 + n and 20 + n, and a wrong column shows up at once.
TEST_F(CsvUtilsTest, LeagueScoreAndRewardPickTheTierColumn) {
    OverrideTable("LeagueNew", {"1,11,12,13,14,15,16,17,21,22,23,24,25,26,27"});
    Load();
    for (int level = 1; level <= 7; ++level) {
        EXPECT_EQ(CsvUtils::GetLeagueScore(level, 1), 10 + level);
        EXPECT_EQ(CsvUtils::GetLeagueReward(level, 1), 20 + level);
    }
    // Any other tier reads the top column.
    EXPECT_EQ(CsvUtils::GetLeagueScore(0, 1), 17);
    EXPECT_EQ(CsvUtils::GetLeagueReward(9, 1), 27);
    // The fallback covers only the tier. A row id that is not in the table throws.
    EXPECT_THROW(CsvUtils::GetLeagueScore(1, 2), std::out_of_range);
}

// The second cell is the difficulty. The ids differ from it on purpose: Dial row 4 has difficulty
// 3, so asking for difficulty 4 must throw even though a row with that id exists.
TEST_F(CsvUtilsTest, DialAndFinalPointDrawOnlyRowsOfTheDifficulty) {
    OverrideTable("Dial", {"1,1,20,80,40,60", "2,2,25,75,45,55", "3,2,30,70,45,55", "4,3,30,70,45,55"});
    OverrideTable("FinalPoint", {"1,2,10", "2,1,5"});
    Random::Seed(3);
    Load();
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        const Dial& d = CsvUtils::GetDial(2);
        EXPECT_EQ(d.difficulty, 2);
        seen.insert(d.id);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
    // FinalPoint row 2 has difficulty 1, so a lookup by id would give row 1 here.
    EXPECT_EQ(CsvUtils::GetFinalPoint(1).id, 2);
    EXPECT_THROW(CsvUtils::GetDial(4), std::out_of_range);
    EXPECT_THROW(CsvUtils::GetFinalPoint(3), std::out_of_range);
}

// Rows 2 and 3 both match (1, 1), and the earlier one wins. A pair that matches no row gives a
// null pointer, not an error.
TEST_F(CsvUtilsTest, TeamLookupTakesTheFirstMatchingRow) {
    OverrideTable("Team", {"1,0,1,1$5$3$6,1,1", "2,1,1,2$5$4$6,11,11", "3,1,1,1$1$1$1,12,12"});
    Load();
    ASSERT_NE(CsvUtils::GetTeam(1, 1), nullptr);
    EXPECT_EQ(CsvUtils::GetTeam(1, 1)->id, 2);
    EXPECT_EQ(CsvUtils::GetTeam(1, 2), nullptr);
    EXPECT_EQ(CsvUtils::GetTeam(2, 1), nullptr);
}

// The shipped tables have two free roles, so role 2 is owned from the start too, but only the base
// role is selected.
TEST_F(CsvUtilsTest, FirstLaunchOwnsTheFreeItemsAndSelectsTheBaseOnes) {
    Load();
    CsvUtils::InitFirst();
    // Balls, then roles, then courts, each in file order; none goes to the new-item lists.
    EXPECT_EQ(saved.flagged, (std::vector<std::pair<E_InventoryType, int>>{{E_InventoryType::Ball, 1},
                                                                           {E_InventoryType::Role, 1},
                                                                           {E_InventoryType::Role, 2},
                                                                           {E_InventoryType::Scene, 1}}));
    // One entry per grant. A true here would put a free item on the list of new items.
    for (bool addNew : saved.flaggedAddNew) {
        EXPECT_FALSE(addNew);
    }
    EXPECT_EQ(saved.selected,
              (std::vector<std::pair<E_InventoryType, int>>{
                  {E_InventoryType::Role, 1}, {E_InventoryType::Ball, 1}, {E_InventoryType::Scene, 1}}));
}

// Ownership is read at each call, so the answers change without another Load(). With courts 1 and
// 3 owned, the gap at 2 is found, and -1 means that every court is owned.
TEST_F(CsvUtilsTest, InitAdSceneIsTheFirstCourtNotOwned) {
    Load();
    EXPECT_EQ(CsvUtils::GetInitAdScene(), 1);
    saved.Own(E_InventoryType::Scene, 1);
    saved.Own(E_InventoryType::Scene, 3);
    EXPECT_EQ(CsvUtils::GetInitAdScene(), 2);
    for (int id : CsvUtils::SceneList()) saved.Own(E_InventoryType::Scene, id);
    EXPECT_EQ(CsvUtils::GetInitAdScene(), -1);
}

// The fixture's own Load() is not used, because it would put the hooks back in.
TEST_F(CsvUtilsTest, AnUnwiredSavedDataHookIsAClearProgrammingError) {
    CsvUtils::SetSaved({});
    Csv store;
    try {
        CsvUtils::Load(store);
        ADD_FAILURE() << "Load ran without the TaskLevel hook";
    } catch (const std::logic_error& e) {
        // Other errors, such as std::out_of_range, are logic errors as well, so the message must
        // name the hook.
        EXPECT_NE(std::string(e.what()).find("TaskLevel"), std::string::npos) << e.what();
    }
}

// The first row in the file counts, not the smallest key: the second row has the lower key, 100,
// and different base ids.
TEST_F(CsvUtilsTest, GlobalUsesTheFirstRowAndNeedsOne) {
    OverrideTable(
        "Global",
        {"260,1,3,4,2,40$400,50,1$2$3$4$5$6$7$8$9$10$11$12,20$50$150,100,0.75$0.9$1.1,280$190$110",
         "100,1,9,9,9,40$400,50,1$2$3$4$5$6$7$8$9$10$11$12,20$50$150,100,0.75$0.9$1.1,280$190$110"});
    Load();
    EXPECT_EQ(GlobalCsv::Get().baseRoleID, 3);
    EXPECT_EQ(GlobalCsv::Get().baseSceneID, 2);

    OverrideTable("Global", {});
    // An empty Global table still builds a store. The error comes only when GlobalCsv looks for
    // its first row.
    Csv empty;
    EXPECT_THROW(GlobalCsv::Load(empty), TableError);
}

}  // namespace
}  // namespace rr
