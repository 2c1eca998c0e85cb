// The statistics on the shipped tables: every count written to the saved data by the call that
// counts it (on a few saved states), the won level's scores in the road's places, the key cycle,
// the league reward and its five-fold booking, the first-reached rank reported once, and a
// committed save that a second reader sees at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/LocalDataManager.h"
#include "game/data/StatisticsFixture.h"

namespace rr {
namespace {

using Saved = std::vector<std::pair<std::string, int>>;

class StatusManagerTest : public test::StatisticsTest {
protected:
    void SetUp() override {
        StatisticsTest::SetUp();
        Load();
    }
    void Fresh(const Saved& before) {
        FreshSave();
        showTaskLevel = false;
        leagueRewardNum = -1;
        for (const auto& [key, value] : before) ASSERT_TRUE(Prefs::SetInt(key, value));
    }
};

TEST_F(StatusManagerTest, EachStatisticIsSavedByTheCallThatCountsIt) {
    struct Case {
        const char* name;
        Saved before;
        std::function<void(StatusManager&)> act;
        Saved after;
        std::vector<E_InventoryType> announced;
        int leagueRewardNum;  // -1: not set
        bool showTaskLevel;
    } cases[] = {
        {"first point", {}, [](StatusManager& s) { s.StatusScore(); }, {{"Score", 1}}, {}, -1, false},
        // Ball 2 needs 10 points.
        {"tenth point",
         {{"Score", 9}},
         [](StatusManager& s) { s.StatusScore(); },
         {{"Score", 10}, {"BallFlag2", 1}},
         {E_InventoryType::Ball},
         -1,
         false},
        {"own point",
         {{"Score", 4}, {"ScoreByPlayer", 4}},
         [](StatusManager& s) { s.StatusScorePlayer(); },
         {{"Score", 4}, {"ScoreByPlayer", 5}},
         {},
         -1,
         false},
        {"match started",
         {{"Game", 6}},
         [](StatusManager& s) { s.StatusGame(); },
         {{"Game", 7}},
         {},
         -1,
         false},
        {"court progress",
         {{"sceneProgress", 2}},
         [](StatusManager& s) { s.StatusScene(); },
         {{"sceneProgress", 3}},
         {},
         -1,
         false},
        // Tier 1 (the default) pays 10 per point, tier 7 pays 30.
        {"league win, tier 1",
         {{"Money", 40}},
         [](StatusManager& s) { s.ResultLeague(true, 3); },
         {{"LeagueExp", 3}, {"Money", 70}},
         {},
         30,
         false},
        {"league win, tier 7",
         {{"LeagueLevel", 7}, {"LeagueExp", 10}, {"Money", 100}},
         [](StatusManager& s) { s.ResultLeague(true, 2); },
         {{"LeagueExp", 12}, {"Money", 160}},
         {},
         60,
         false},
        {"league loss",
         {{"LeagueExp", 5}, {"Money", 100}},
         [](StatusManager& s) { s.ResultLeague(false, 5); },
         {{"LeagueExp", 5}, {"Money", 100}},
         {},
         -1,
         false},
        // A tier no row has is paid as tier 1 and left for the rankings to repair.
        {"league win, unknown tier",
         {{"LeagueLevel", 9}},
         [](StatusManager& s) { s.ResultLeague(true, 2); },
         {{"LeagueExp", 2}, {"Money", 20}, {"LeagueLevel", 9}},
         {},
         20,
         false},
        {"first level won",
         {},
         [](StatusManager& s) { s.StatusTaskScore(5, 3); },
         {{"TaskLevel", 2}, {"KeyNum", 1}},
         {},
         -1,
         true},
        {"level won with the key picked up",
         {{"TaskLevel", 3}, {"KeyNum", 1}, {"GetKey", 1}},
         [](StatusManager& s) { s.StatusTaskScore(4, 2); },
         {{"TaskLevel", 4}, {"KeyNum", 2}, {"GetKey", 0}},
         {},
         -1,
         true},
    };
    for (const Case& c : cases) {
        Fresh(c.before);
        c.act(*status);
        // Read straight from the store, before any frame runs: nothing is held back.
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(Prefs::GetInt(key, -1), value) << c.name << ": " << key;
        EXPECT_EQ(announced, c.announced) << c.name;
        EXPECT_EQ(leagueRewardNum, c.leagueRewardNum) << c.name;
        EXPECT_EQ(showTaskLevel, c.showTaskLevel) << c.name;
    }
}

TEST_F(StatusManagerTest, AWonLevelsScoresLandWhereTheRoadReadsThem) {
    struct Case {
        int level;
        const char* before;
        int score0, score1;
        const char* after;
    } cases[] = {
        {1, "", 5, 3, "5|3"},
        {3, "5|3|7|6", 2, 1, "5|3|7|6|2|1"},
        // Out of step: gaps take the road's "no record" pair, entries of levels not won go.
        {4, "7|2", 6, 4, "7|2|1|0|1|0|6|4"},
        {2, "1|2|3|4|5|6", 9, 9, "1|2|9|9"},
        {3, "1|2|x", 8, 8, "1|0|1|0|8|8"},  // a damaged list reads as empty
    };
    for (const Case& c : cases) {
        Fresh({{"TaskLevel", c.level}});
        if (*c.before) {
            ASSERT_TRUE(Prefs::SetString("TaskScore", c.before));
        }
        status->StatusTaskScore(c.score0, c.score1);
        EXPECT_EQ(Prefs::GetString("TaskScore"), c.after) << "level " << c.level << " after " << c.before;
        EXPECT_EQ(Prefs::GetInt("TaskLevel"), c.level + 1);
    }
}

TEST_F(StatusManagerTest, Level10000KeepsItsScoresAndLevel10001OnlyAdvances) {
    std::vector<int> scores(2 * 9999, 3);
    Fresh({{"TaskLevel", 10000}});
    LocalDataManager::SetIntArray(LocalDataType::TaskScore, scores);
    status->StatusTaskScore(4, 2);
    scores.push_back(4);
    scores.push_back(2);
    EXPECT_EQ(LocalDataManager::GetIntArray(LocalDataType::TaskScore), scores);
    EXPECT_EQ(Prefs::GetInt("TaskLevel"), 10001);

    status->StatusTaskScore(7, 1);
    EXPECT_EQ(LocalDataManager::GetIntArray(LocalDataType::TaskScore), scores);
    EXPECT_EQ(Prefs::GetInt("TaskLevel"), 10002);
    EXPECT_TRUE(showTaskLevel);
}

TEST_F(StatusManagerTest, TheKeyCycleMovesOnExceptAtTheEndOnALevelOfferingAVideoRole) {
    // Level 8 offers Tank for a video; levels 1 to 7 offer no role.
    ASSERT_NE(CsvUtils::GetLevelVideoRole(8), 0);
    struct Case {
        int keyNum;  // -1: never saved
        int level;
        int after;
    } cases[] = {
        {-1, 1, 1}, {2, 3, 1}, {1, 3, 2}, {0, 3, 1}, {2, 8, 2}, {1, 8, 2},
    };
    for (const Case& c : cases) {
        Fresh({{"TaskLevel", c.level}});
        if (c.keyNum >= 0) {
            ASSERT_TRUE(Prefs::SetInt("KeyNum", c.keyNum));
        }
        status->StatusTaskScore(3, 1);
        EXPECT_EQ(Prefs::GetInt("KeyNum", -1), c.after) << "KeyNum " << c.keyNum << ", level " << c.level;
    }
}

TEST_F(StatusManagerTest, PlainLevelsPlaceAKeyEverySecondLevel) {
    std::vector<int> keyNums;
    for (int level = 1; level <= 4; ++level) {
        status->StatusTaskScore(3, 1);
        keyNums.push_back(Prefs::GetInt("KeyNum", -1));
    }
    EXPECT_EQ(keyNums, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(StatusManagerTest, TheFiveFoldRewardBooksTheWinFiveTimes) {
    Fresh({{"LeagueLevel", 3}, {"Money", 5}});  // Gold: 15 per point
    for (int i = 0; i < 5; ++i) status->ResultLeague(true, 4);
    EXPECT_EQ(Prefs::GetInt("LeagueExp"), 20);
    EXPECT_EQ(Prefs::GetInt("Money"), 5 + 5 * 60);
    EXPECT_EQ(leagueRewardNum, 60);  // the screen multiplies its own copy
}

TEST_F(StatusManagerTest, ARankIsReportedTheFirstTimeItIsReached) {
    struct Case {
        int exp;
        bool reported;  // RankFlag of that rank saved before
        std::vector<std::string> events;
        const char* flag;
    } cases[] = {
        {0, false, {"rankNum/count=1"}, "RankFlag1"},
        {150, false, {"rankNum/count=7"}, "RankFlag7"},  // Gold I begins at 140
        {150, true, {}, "RankFlag7"},
    };
    for (const Case& c : cases) {
        Fresh({{"Exp", c.exp}});
        if (c.reported) {
            ASSERT_TRUE(Prefs::SetInt(c.flag, 1));
        }
        status->FlurryRank();
        EXPECT_EQ(Events(), c.events) << "Exp " << c.exp;
        EXPECT_EQ(Prefs::GetInt(c.flag), 1) << "Exp " << c.exp;
        host->ClearRecords();
        status->FlurryRank();  // a restart at the same rank says nothing
        EXPECT_TRUE(Events().empty()) << "Exp " << c.exp;
    }
}

TEST_F(StatusManagerTest, APointWithoutAnUnlockManagerIsStillCounted) {
    Fresh({{"Score", 9}});
    GameObject::Destroy(unlock->gameObject());
    CaptureWarnings();
    status->StatusScore();
    EXPECT_EQ(Prefs::GetInt("Score"), 10);
    EXPECT_EQ(Prefs::GetInt("BallFlag2"), 0);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StatusManagerTest, AWonMatchIsInTheSaveFileTheMomentItIsBooked) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rr-statistics-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    {
        auto opened = KeyValueStore::OpenFile(path);
        ASSERT_TRUE(opened.store);
        Prefs::Install(std::move(opened.store));
        CsvUtils::InitFirst();
        ASSERT_TRUE(Prefs::SetInt("Score", 9));

        status->StatusScore();
        status->ResultLeague(true, 2);
        status->StatusScene();
        status->StatusTaskScore(6, 4);

        // A second reader of the file, while the game's store is still open and no frame has run.
        auto reader = KeyValueStore::OpenFile(path);
        ASSERT_TRUE(reader.store);
        const KeyValueStore& r = *reader.store;
        EXPECT_EQ(r.GetInt("Score"), 10);
        EXPECT_EQ(r.GetInt("BallFlag2"), 1);
        EXPECT_EQ(r.GetString("NewBall"), "2");
        EXPECT_EQ(r.GetInt("Money"), 20);
        EXPECT_EQ(r.GetInt("LeagueExp"), 2);
        EXPECT_EQ(r.GetInt("sceneProgress"), 1);
        EXPECT_EQ(r.GetInt("TaskLevel"), 2);
        EXPECT_EQ(r.GetString("TaskScore"), "6|4");
        Prefs::Install(nullptr);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rr
