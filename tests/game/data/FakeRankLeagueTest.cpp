// The simulated league: the opponents' scores at the start, middle and end of a season, the
// player's place, the season change that pays its reward once and puts the player back into the
// first tier, promotion, the device clock moved back and far ahead, and damaged saved values.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/data/RankFixture.h"

namespace rr {
namespace {

using test::RankTest;
using LDM = LocalDataManager;

// One row of the score table: a tier, a moment in the season, and the nine opponents' scores
// expected then.
struct TableCase {
    int tier;
    int64_t hours;  // since the season began; below 0: the clock set back before it
    // Highest first, so scores[k - 1] belongs to opponent k; the getters count opponents from 1.
    std::array<int, 9> scores;
};

class FakeLeagueTableTest : public RankTest, public ::testing::WithParamInterface<TableCase> {};

// Reads the same nine scores through GetCurrentLeagueScore, GetOtherLeagueScore and
// GetLeagueTable, so the three cannot drift apart. InitLeague is not called after the clock moves,
// so even the row a year on still reads the season that began at start.
TEST_P(FakeLeagueTableTest, OpponentsGrowByTheHourUpToTheTiersLimit) {
    const TableCase& c = GetParam();
    FakeRankManager* r = Make();
    SeasonAt(*r, start);
    // Saved after SeasonAt, because beginning a season puts the tier back to 1.
    Save(LocalDataType::LeagueLevel, c.tier);
    LocalClock::Set(start + c.hours * kHour);
    const FakeRankManager::LeagueTable table = r->GetLeagueTable();
    EXPECT_EQ(table.level, c.tier);
    for (int k = 1; k <= 9; ++k) {
        const int want = c.scores[static_cast<size_t>(k - 1)];
        EXPECT_EQ(r->GetCurrentLeagueScore(k), want) << "opponent " << k;
        // Asked for the player's own tier, this getter must agree with the current league's
        // scores.
        EXPECT_EQ(r->GetOtherLeagueScore(c.tier, k), want) << "opponent " << k;
        EXPECT_EQ(table.score[static_cast<size_t>(k - 1)], want) << "opponent " << k;
    }
}

// The gain is whole steps since the start times the points per step, cut off at the tier's limit.
// Bronze at 40 hours has 5 steps, so 45 becomes 50; at 71 hours it has 8, held to 6, giving 51.
// Platinum at 35 hours has 8 steps of 2, so 180 becomes 196. Challenger at 20 hours has 6 steps of
// 4, so 315 becomes 339, and at 71 hours 23 steps would give 92 but stop at 64, giving 379.
INSTANTIATE_TEST_SUITE_P(
    SeasonTimes, FakeLeagueTableTest,
    ::testing::Values(
        // Bronze: a step every 8 hours, at most 6.
        TableCase{1, 0, {45, 40, 35, 30, 25, 20, 15, 10, 5}},
        TableCase{1, 7, {45, 40, 35, 30, 25, 20, 15, 10, 5}},
        TableCase{1, 40, {50, 45, 40, 35, 30, 25, 20, 15, 10}},
        TableCase{1, 71, {51, 46, 41, 36, 31, 26, 21, 16, 11}},
        // Platinum: 2 every 4 hours, at most 24; set back before the start it is the start.
        TableCase{4, 35, {196, 176, 156, 136, 116, 96, 76, 56, 36}},
        TableCase{4, -5, {180, 160, 140, 120, 100, 80, 60, 40, 20}},
        // Challenger: 4 every 3 hours, at most 64, also a year on.
        TableCase{7, 20, {339, 304, 269, 234, 199, 164, 129, 94, 59}},
        TableCase{7, 71, {379, 344, 309, 274, 239, 204, 169, 134, 99}},
        TableCase{7, 366 * 24, {379, 344, 309, 274, 239, 204, 169, 134, 99}}));

// The place is the number of the first opponent, from the top, whose score is not above the
// player's. A tie goes to the player: 35 equals the third opponent and takes place 3, while 34
// falls to place 4. Below the last opponent's 5 the place is 10, also for a negative LeagueExp.
TEST_F(RankTest, ThePlayersPlaceIsTheFirstOpponentHisScoreReaches) {
    FakeRankManager* r = Make();
    SeasonAt(*r, start);  // bronze at the first hour: 45, 40, 35, ... 5
    struct Case {
        int exp, place;
    } cases[] = {{35, 3}, {34, 4}, {40, 2}, {100, 1}, {5, 9}, {4, 10}, {0, 10}, {-3, 10}};
    for (const Case& c : cases) {
        Save(LocalDataType::LeagueExp, c.exp);
        EXPECT_EQ(r->GetLeagueRank(), c.place) << "LeagueExp " << c.exp;
        // The table works out the place along with the scores, so it is held to the same answer as
        // GetLeagueRank.
        EXPECT_EQ(r->GetLeagueTable().place, c.place) << "LeagueExp " << c.exp;
    }
}

TEST_F(RankTest, TheFirstSeasonStartsInTheFirstTierWithNineOpponentsAndPaysNothing) {
    FakeRankManager* r = Make();
    // A tier left in the save before any season has begun must not carry over: InitLeague
    // overwrites this 5 with 1.
    Save(LocalDataType::LeagueLevel, 5);
    LocalClock::Set(start + 7 * kHour);
    r->InitLeague();
    EXPECT_EQ(Saved(LocalDataType::LeagueLevel), 1);
    // The season starts at the moment of the call, 7 hours in, and is not rounded down to the
    // start of the span.
    EXPECT_EQ(LDM::GetLocalDataLong(LocalDataType::LeagueTime), start + 7 * kHour);
    EXPECT_EQ(Saved(LocalDataType::Money), 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FNew_League/playerCount=1", "FNew_League/day_1=1"}));
    for (LocalDataType list :
         {LocalDataType::LeagueName, LocalDataType::LeagueFlag, LocalDataType::LeagueIcon}) {
        const std::vector<int> v = LDM::GetIntArray(list);
        ASSERT_EQ(v.size(), 9u);
        // Names are drawn from the five in the test's list, flags and icons from 20 each, so the
        // upper bound depends on which list is read.
        for (int x : v) EXPECT_TRUE(x >= 0 && x < (list == LocalDataType::LeagueName ? 5 : 20)) << x;
    }
}

// A season in platinum finished third: at its end the opponents stand at 204, 184, 164, ... and a
// LeagueExp of 170 is third place, worth 320.
class FakeLeagueSeasonTest : public RankTest {
protected:
    // Leaves a running season that began at the given time, with 1000 money, so a payment shows as
    // 1320. Tier and score are written after SeasonAt because a season's start resets both.
    void PlayPlatinumSeasonFrom(int64_t when) {
        r = Make();
        SeasonAt(*r, when);
        Save(LocalDataType::LeagueLevel, 4);
        Save(LocalDataType::LeagueExp, 170);
        Save(LocalDataType::Money, 1000);
        // Drops what the set-up recorded, so that Events() holds just the events of the season
        // change under test.
        host->ClearRecords();
    }
    FakeRankManager* r = nullptr;
    static constexpr int kReward = 320;
};

TEST_F(FakeLeagueSeasonTest, ASeasonChangePaysItsRewardOnceAndStartsAgainInTheFirstTier) {
    PlayPlatinumSeasonFrom(start + 10 * kHour);
    const std::vector<int> opponents = LDM::GetIntArray(LocalDataType::LeagueName);
    // Only 64 hours after the season began, less than three full days: the season ends when the
    // clock enters another span, not after 72 hours of play.
    const int64_t next = start + kSpan + 2 * kHour;  // the next three-day span
    LocalClock::Set(next);
    r->InitLeague();
    EXPECT_EQ(Saved(LocalDataType::Money), 1000 + kReward);
    EXPECT_EQ(Saved(LocalDataType::LeagueLevel), 1);
    EXPECT_EQ(Saved(LocalDataType::LeagueExp), 0);
    EXPECT_EQ(LDM::GetLocalDataLong(LocalDataType::LeagueTime), next);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FNew_League/playerCount=1", "FNew_League/day_1=1"}));
    EXPECT_EQ(LDM::GetIntArray(LocalDataType::LeagueName).size(), 9u);

    // Within the new season nothing more happens, however often the start menu opens.
    const std::vector<int> drawn = LDM::GetIntArray(LocalDataType::LeagueName);
    // The last time is an hour before the new season's start but still an hour inside its span, so
    // a small step back neither pays nor draws new opponents.
    for (int64_t later : {next, next + 5 * kHour, next - kHour}) {
        LocalClock::Set(later);
        r->InitLeague();
    }
    EXPECT_EQ(Saved(LocalDataType::Money), 1000 + kReward);
    EXPECT_EQ(LDM::GetLocalDataLong(LocalDataType::LeagueTime), next);
    // A second draw would replace the lists, so equal names show that the opponents stay the same
    // for the whole season.
    EXPECT_EQ(LDM::GetIntArray(LocalDataType::LeagueName), drawn);
    EXPECT_EQ(Events().size(), 2u);
}

// With onSeasonReward set, InitLeague hands over the finished tier and the reward and leaves Money
// alone; adding the money is then up to the hook. Two spans have passed here, yet the hook is
// called once, since just the one season was played.
TEST_F(FakeLeagueSeasonTest, TheShellsHookTakesTheRewardInsteadOfTheSavedMoney) {
    PlayPlatinumSeasonFrom(start);
    std::vector<std::pair<int, int>> shown;
    r->onSeasonReward = [&](int level, int reward) {
        // The new season is saved before the dialog opens.
        EXPECT_EQ(Saved(LocalDataType::LeagueLevel), 1);
        shown.push_back({level, reward});
    };
    LocalClock::Set(start + 2 * kSpan);
    r->InitLeague();
    r->InitLeague();
    // The hook gets 4, the tier that was finished, although the saved tier already reads 1 when it
    // runs.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{4, kReward}}));
    EXPECT_EQ(Saved(LocalDataType::Money), 1000);
}

// The device clock moved from inside a season that began a day into its span.
struct ClockCase {
    const char* name;
    int64_t shift;  // from the season's start
    // Paid implies a new season, but not the other way round: a clock set far back starts one
    // without a reward.
    bool paid;
    bool newSeason;
};

class FakeLeagueClockTest : public FakeLeagueSeasonTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FakeLeagueClockTest, TheSeasonRunsPaysOrRestartsAsTheClockSays) {
    const ClockCase& c = GetParam();
    // One day into a three-day span leaves two days ahead and one behind, so the shifts can land
    // in the same span, the next one or the one before.
    const int64_t t0 = start + kDay;
    PlayPlatinumSeasonFrom(t0);
    LocalClock::Set(t0 + c.shift);
    // Repeated calls at the same clock must give the result of a single one; a second payment
    // would show in Money.
    for (int i = 0; i < 3; ++i) r->InitLeague();
    EXPECT_EQ(Saved(LocalDataType::Money), 1000 + (c.paid ? kReward : 0));
    // A new season takes the current clock as its start, while a running one keeps t0 even when
    // the clock now reads earlier.
    EXPECT_EQ(LDM::GetLocalDataLong(LocalDataType::LeagueTime), c.newSeason ? t0 + c.shift : t0);
    EXPECT_EQ(Saved(LocalDataType::LeagueLevel), c.newSeason ? 1 : 4);
    EXPECT_EQ(Saved(LocalDataType::LeagueExp), c.newSeason ? 0 : 170);
    // Whatever the clock did, the table is one a screen can show.
    const FakeRankManager::LeagueTable table = r->GetLeagueTable();
    EXPECT_GE(table.place, 1);
    EXPECT_LE(table.place, 10);
    for (int s : table.score) {
        EXPECT_GE(s, 0);
        // 315 is the start score of the strongest challenger opponent and 64 that tier's largest
        // gain, so no tier in the score table goes higher.
        EXPECT_LE(s, 315 + 64);
    }
    // With the clock two hours or two days back, now minus the saved start is negative; the getter
    // must still not go below 0.
    EXPECT_GE(r->HoursIntoSeason(), 0);
}

// Counted from the span's start, the season begins at hour 24. A shift of 30 hours reaches hour 54
// of 72 and changes nothing; 49 hours reaches hour 73 and pays. Two days back is hour -24, in the
// span just before, and is tolerated. A year back is too far for that: the season restarts,
// unpaid.
INSTANTIATE_TEST_SUITE_P(
    Moves, FakeLeagueClockTest,
    ::testing::Values(ClockCase{"LaterInTheSameSpan", 30 * RankTest::kHour, false, false},
                      ClockCase{"IntoTheNextSpan", 2 * RankTest::kDay + RankTest::kHour, true, true},
                      ClockCase{"AYearAhead", 366 * RankTest::kDay, true, true},
                      ClockCase{"TwoHoursBack", -2 * RankTest::kHour, false, false},
                      ClockCase{"TwoDaysBackIntoTheSpanBefore", -2 * RankTest::kDay, false, false},
                      ClockCase{"AYearBack", -366 * RankTest::kDay, false, true}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// Each new season resets LeagueExp and LeagueTime together, so the platinum result cannot be
// claimed again by moving the clock. The week ahead pays 320, and going back to start opens a
// fresh season that earns nothing.
TEST_F(FakeLeagueSeasonTest, ClockDancesNeverPayASeasonTwice) {
    PlayPlatinumSeasonFrom(start);
    LocalClock::Set(start + 7 * kDay);
    r->InitLeague();  // the platinum season is over: paid
    r->InitLeague();
    LocalClock::Set(start);  // back a week: a new season, unpaid
    r->InitLeague();
    // An hour into the season that was restarted at start, so it simply runs on and LeagueTime
    // stays there.
    LocalClock::Set(start + kHour);
    r->InitLeague();
    EXPECT_EQ(Saved(LocalDataType::Money), 1000 + kReward);
    EXPECT_EQ(LDM::GetLocalDataLong(LocalDataType::LeagueTime), start);
    EXPECT_EQ(Saved(LocalDataType::LeagueLevel), 1);
}

struct PromotionCase {
    int tier;
    int64_t shift;  // from the season's start (the start of a day)
    // Whole days since the start plus one, kept within 1 to 3.
    int day;        // the day of the season reported
};

class FakeLeaguePromotionTest : public RankTest, public ::testing::WithParamInterface<PromotionCase> {};

// InitNewLeague raises the tier by one, clears LeagueExp and draws new opponents, but leaves
// LeagueTime alone. Resetting the time would lengthen the season and lower the new opponents'
// scores, which grow with the hours since then.
TEST_P(FakeLeaguePromotionTest, PromotionMovesUpATierWithinTheSeason) {
    const PromotionCase& c = GetParam();
    FakeRankManager* r = Make();
    SeasonAt(*r, start);
    Save(LocalDataType::LeagueLevel, c.tier);
    Save(LocalDataType::LeagueExp, 77);
    host->ClearRecords();
    LocalClock::Set(start + c.shift);
    r->InitNewLeague();
    // Both events carry the tier just entered, not the one left.
    const std::string tier = std::to_string(c.tier + 1);
    EXPECT_EQ(Saved(LocalDataType::LeagueLevel), c.tier + 1);
    EXPECT_EQ(Saved(LocalDataType::LeagueExp), 0);
    EXPECT_EQ(LDM::GetLocalDataLong(LocalDataType::LeagueTime), start) << "promotion restarted the season";
    EXPECT_EQ(Events(), (std::vector<std::string>{"FNew_League/playerCount=" + tier,
                                                  "FNew_League/day_" + std::to_string(c.day) + "=" + tier}));
    EXPECT_EQ(LDM::GetIntArray(LocalDataType::LeagueIcon).size(), 9u);
}

// 36 hours is one whole day plus one, so day 2, and 71 hours is day 3. The clock set back 30 hours
// would give a day below 1 and is held to 1; a year on is held to 3.
INSTANTIATE_TEST_SUITE_P(Days, FakeLeaguePromotionTest,
                         ::testing::Values(PromotionCase{1, 5 * RankTest::kHour, 1},
                                           PromotionCase{3, 36 * RankTest::kHour, 2},
                                           PromotionCase{6, 71 * RankTest::kHour, 3},
                                           PromotionCase{2, -30 * RankTest::kHour, 1},  // clock set back
                                           PromotionCase{5, 366 * RankTest::kDay, 3}));

// Tier 7 is the last one, so InitNewLeague must leave before it touches anything: the score is
// kept, the opponents are not redrawn and no event is sent.
TEST_F(RankTest, PromotionInTheTopTierChangesNothing) {
    FakeRankManager* r = Make();
    SeasonAt(*r, start);
    Save(LocalDataType::LeagueLevel, 7);
    Save(LocalDataType::LeagueExp, 77);
    const std::vector<int> names = LDM::GetIntArray(LocalDataType::LeagueName);
    host->ClearRecords();
    r->InitNewLeague();
    EXPECT_EQ(Saved(LocalDataType::LeagueLevel), 7);
    EXPECT_EQ(Saved(LocalDataType::LeagueExp), 77);
    EXPECT_EQ(LDM::GetIntArray(LocalDataType::LeagueName), names);
    EXPECT_TRUE(Events().empty());
}

// A damaged or edited save: each bad value is put right with one warning naming it, and every
// getter a screen uses answers sanely for any index.
struct BadCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table can capture nothing and must work
    // through the static LocalDataManager.
    void (*damage)();
    const char* key;  // named by the one warning
    bool (*repaired)();
};

// Marks a season as begun in the current span, so the damaged lists below belong to a running
// season.
void RunningSeason() { LDM::SetLocalDataLong(LocalDataType::LeagueTime, RankTest::SpanStart()); }
// The default of -999 lies outside the ranges checked below, so a missing key counts as not
// repaired.
int Get(LocalDataType k) { return LDM::GetLocalData(k, -999); }
bool AllIn(LocalDataType list, int count) {
    const std::vector<int> v = LDM::GetIntArray(list);
    if (v.size() != 9) return false;
    for (int x : v)
        if (x < 0 || x >= count) return false;
    return true;
}
// Checks all three lists even when one was damaged: an opponent is a name, flag and icon at the
// same position, so they have to be valid together.
bool OpponentsRedrawn() {
    return AllIn(LocalDataType::LeagueName, 5) && AllIn(LocalDataType::LeagueFlag, 20) &&
           AllIn(LocalDataType::LeagueIcon, 20);
}

class FakeRankBadSaveTest : public RankTest, public ::testing::WithParamInterface<BadCase> {};

// Make first fills a good save, damage spoils one part of it, and Start then brings up a manager
// that has to repair what it reads. The repair is checked before InitLeague and InitNewLeague,
// which change the tier and the opponents themselves.
TEST_P(FakeRankBadSaveTest, FallsBackToASaneValueWithOneWarning) {
    const BadCase& c = GetParam();
    Make();
    c.damage();
    FakeRankManager* r = Start();
    EXPECT_TRUE(c.repaired()) << "the save was not put right";
    // Opponents are numbered 1 to 9; the other values lie on both sides of that range. Where k is
    // passed twice it also stands for the tier, so tiers outside 1 to 7 are tried too.
    for (int k : {-5, 0, 1, 9, 10, 1000}) {
        EXPECT_FALSE(r->GetLeagueName(k).empty()) << k;
        const int flag = r->GetLeagueFlag(k), icon = r->GetLeagueIcon(k);
        EXPECT_TRUE(flag >= 0 && flag < 20 && icon >= 0 && icon < 20) << k;
        EXPECT_GE(r->GetCurrentLeagueScore(k), 0) << k;
        EXPECT_GE(r->GetOtherLeagueScore(k, k), 0) << k;
        EXPECT_FALSE(r->GetNameById(k).empty()) << k;
        EXPECT_FALSE(r->GetFakeName(k, k).empty()) << k;
    }
    const int place = r->GetLeagueRank();
    EXPECT_TRUE(place >= 1 && place <= 10);
    EXPECT_EQ(r->nodeList.size(), 10000u);
    const int player = r->GetPlayerRank();
    // GetPlayerRank counts from 1, so the player's row is at index player - 1, and its id must be
    // the repaired RankFirst, not the damaged one.
    EXPECT_EQ(r->nodeList[static_cast<size_t>(player - 1)].id, Get(LocalDataType::RankFirst));
    r->InitLeague();
    r->InitNewLeague();
    const std::vector<std::string> said = RankWarnings();
    // Counted after the getters and both league calls, so a value that was warned about but not
    // saved back would show up as a second warning.
    ASSERT_EQ(said.size(), 1u) << (said.empty() ? "no warning" : said.back());
    EXPECT_NE(said[0].find(c.key), std::string::npos) << said[0];
}

// A tier goes to the nearest end of 1 to 7, so 0 becomes 1 and 12 becomes 7. An unusable player id
// gets a new one from 9900 to 9999, and a bad RankTime makes the current period 0, as at a first
// launch. The name offset must lie in 0 to 1999, which makes 2000 the first value refused.
INSTANTIATE_TEST_SUITE_P(
    Values, FakeRankBadSaveTest,
    ::testing::Values(
        BadCase{"TierZero", [] { LDM::SetLocalData(LocalDataType::LeagueLevel, 0); }, "LeagueLevel",
                [] { return Get(LocalDataType::LeagueLevel) == 1; }},
        BadCase{"TierTwelve", [] { LDM::SetLocalData(LocalDataType::LeagueLevel, 12); }, "LeagueLevel",
                [] { return Get(LocalDataType::LeagueLevel) == 7; }},
        BadCase{
            "PlayerIdInsideTheNames", [] { LDM::SetLocalData(LocalDataType::RankFirst, 4); }, "RankFirst",
            [] { return Get(LocalDataType::RankFirst) >= 9900 && Get(LocalDataType::RankFirst) <= 9999; }},
        BadCase{
            "PlayerIdPastTheRanking", [] { LDM::SetLocalData(LocalDataType::RankFirst, 123456); },
            "RankFirst",
            [] { return Get(LocalDataType::RankFirst) >= 9900 && Get(LocalDataType::RankFirst) <= 9999; }},
        BadCase{"FirstLaunchAtTickZero", [] { LDM::SetLocalData(LocalDataType::RankTime, 0); }, "RankTime",
                [] { return FakeRankManager::CurrentPeriod() == 0; }},
        BadCase{"FirstLaunchBeforeAnyClock", [] { LDM::SetLocalData(LocalDataType::RankTime, -77); },
                "RankTime", [] { return FakeRankManager::CurrentPeriod() == 0; }},
        BadCase{"NameOffsetNegative", [] { LDM::SetLocalData(LocalDataType::RankNameIndex, -1); },
                "RankNameIndex",
                [] {
                    return Get(LocalDataType::RankNameIndex) >= 0 && Get(LocalDataType::RankNameIndex) < 2000;
                }},
        BadCase{"NameOffsetTooBig", [] { LDM::SetLocalData(LocalDataType::RankNameIndex, 2000); },
                "RankNameIndex",
                [] {
                    return Get(LocalDataType::RankNameIndex) >= 0 && Get(LocalDataType::RankNameIndex) < 2000;
                }},
        BadCase{"SeasonBeforeAnyClock", [] { LDM::SetLocalDataLong(LocalDataType::LeagueTime, -5); },
                "LeagueTime", [] { return LDM::GetLocalDataLong(LocalDataType::LeagueTime) >= 0; }},
        BadCase{"ThreeFlags",
                [] {
                    RunningSeason();
                    LDM::SetIntArray(LocalDataType::LeagueFlag, {1, 2, 3});
                },
                "opponents", OpponentsRedrawn},
        BadCase{"ANameIndexPastTheNames",
                [] {
                    RunningSeason();
                    // Nine entries as required, but 99 is past the five names; one bad entry is
                    // enough to have the lists redrawn.
                    LDM::SetIntArray(LocalDataType::LeagueName, {0, 1, 2, 3, 99, 0, 1, 2, 3});
                    LDM::SetIntArray(LocalDataType::LeagueFlag, {0, 1, 2, 3, 4, 5, 6, 7, 8});
                    LDM::SetIntArray(LocalDataType::LeagueIcon, {0, 1, 2, 3, 4, 5, 6, 7, 8});
                },
                "opponents", OpponentsRedrawn},
        BadCase{"AnIconOfTwenty",
                [] {
                    RunningSeason();
                    LDM::SetIntArray(LocalDataType::LeagueName, {0, 1, 2, 3, 4, 0, 1, 2, 3});
                    LDM::SetIntArray(LocalDataType::LeagueFlag, {0, 1, 2, 3, 4, 5, 6, 7, 8});
                    // Valid icons end at 19, so 20 in the last place tests the exact limit and
                    // that the check reaches the ninth entry.
                    LDM::SetIntArray(LocalDataType::LeagueIcon, {0, 1, 2, 3, 4, 5, 6, 7, 20});
                },
                "opponents", OpponentsRedrawn}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Here the damage comes after start-up, so each getter has to check the list it reads. Opponent k
// uses entry k - 1: opponent 2 finds the saved id 2, while opponent 5 needs entry 4 of a two-entry
// list and gets the generated name for index 4.
TEST_F(RankTest, ASavedOpponentDamagedAfterStartUpShowsTheGeneratedRowInstead) {
    FakeRankManager* r = Make();
    SeasonAt(*r, start);
    LDM::SetIntArray(LocalDataType::LeagueName, {1, 2});
    LDM::SetIntArray(LocalDataType::LeagueFlag, {7, 8, 9, 10, 11, 12, 13, 14, 15});
    const int level = Saved(LocalDataType::LeagueLevel, 1);
    EXPECT_EQ(r->GetLeagueName(2), r->GetNameById(2));
    EXPECT_EQ(r->GetLeagueName(5), r->GetFakeName(level, 4));
    // Nine flags are saved, so opponent 9 still reads the last one, 15, and opponent 10 is the
    // first to fall back, with index 9. The short name list does not affect the flags.
    EXPECT_EQ(r->GetLeagueFlag(9), 15);
    EXPECT_EQ(r->GetLeagueFlag(10), r->GetFakeFlag(level, 9));
}

}  // namespace
}  // namespace rr
