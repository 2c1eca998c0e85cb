// The simulated world ranking: the score formula, the sorted list at several periods (the top,
// the player's own row and the bottom), the patch when only the player's score moves, the clock
// set back before the first launch, and the names and icons shown for any id.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/RankFixture.h"

namespace rr {
namespace {

using test::RankTest;

TEST(FakeRankScore, FollowsTheRankCurveAndThePeriods) {
    struct Case {
        int rank, time, score;
    } cases[] = {
        {1, 0, 2999},          {10000, 0, 0},
        {5000, 0, 750},        {5000, 30, 825},  // a block of 30 periods lifts everyone by 75
        {100, 7, 3024},                          // base 2940 plus 7 steps of fakeArry[107 mod 26] = 12
        {100, 37, 3099},                         // the same steps one block later
        {10000, 1, 10},        {9997, 1, -10},   // the bottom of the list goes below zero
        {2, -4, 2998},                           // a clock before the first launch: the base
        {1, INT_MAX, INT_MAX},                   // far ahead the sum is clamped, never wrapped
    };
    for (const Case& c : cases)
        EXPECT_EQ(FakeRankManager::GetNum(c.rank, c.time), c.score)
            << "rank " << c.rank << " period " << c.time;
}

// The list by period, with the player (id 9950) carrying the saved Exp; expectations worked out
// from the formula by hand and by a separate script.
struct SortCase {
    int period, exp;
    RankNode first, last;
    int place;
    RankNode justAbove;  // the row right above the player's
};

class FakeRankSortTest : public RankTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(FakeRankSortTest, SortsByScoreThenIdWithThePlayersRowInItsPlace) {
    const SortCase& c = GetParam();
    FakeRankManager* r = Make();
    Save(LocalDataType::Exp, c.exp);
    const std::vector<RankNode>& list = r->GetRankList(c.period);
    ASSERT_EQ(list.size(), 10000u);
    std::vector<bool> seen(10001, false);
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_TRUE(list[i].id >= 1 && list[i].id <= 10000 && !seen[static_cast<size_t>(list[i].id)]) << i;
        seen[static_cast<size_t>(list[i].id)] = true;
        if (i > 0) {
            const RankNode& a = list[i - 1];
            ASSERT_TRUE(a.score > list[i].score || (a.score == list[i].score && a.id < list[i].id))
                << "row " << i;
        }
    }
    EXPECT_EQ(list.front(), c.first);
    EXPECT_EQ(list.back(), c.last);
    EXPECT_EQ(r->GetPlayerRank(), c.place);
    ASSERT_GE(c.place, 2);
    EXPECT_EQ(list[static_cast<size_t>(c.place - 2)], c.justAbove);
    EXPECT_EQ(list[static_cast<size_t>(c.place - 1)], (RankNode{c.exp, RankTest::kPlayerId}));
}

INSTANTIATE_TEST_SUITE_P(
    Periods, FakeRankSortTest,
    ::testing::Values(
        // Ids 9818 to 10000 all score 0 at the start: the player stands among them by id.
        SortCase{0, 0, {2999, 1}, {0, 10000}, 9950, {0, 9949}},
        SortCase{1, 0, {3010, 2}, {-10, 9997}, 9839, {0, 9944}},
        SortCase{29, 0, {3422, 21}, {-290, 9995}, 9148, {0, 9942}},
        // An equal score goes below the lower ids: 3107 also has 1500.
        SortCase{30, 1500, {3074, 1}, {75, 10000}, 3108, {1500, 3107}},
        // Three months on, a score of 1500 is the last of all.
        SortCase{731, 1500, {4957, 13}, {1500, 9950}, 10000, {1690, 9987}}));

TEST_F(RankTest, TheListIsKeptWithinAPeriodPatchedForANewScoreAndRebuiltInPlace) {
    FakeRankManager* r = Make();
    const std::vector<RankNode> atStart = r->GetRankList(30);
    const RankNode* storage = r->nodeList.data();
    EXPECT_EQ(r->GetRankList(30), atStart) << "the same period and score gave another list";

    // Only the player's score moved: the same list a fresh build gives.
    Save(LocalDataType::Exp, 2000);
    const std::vector<RankNode> patched = r->GetRankList(30);
    FakeRankManager* fresh = Start();
    EXPECT_EQ(fresh->GetRankList(30), patched);
    EXPECT_LT(r->GetPlayerRank(), 9950);
    // Asked before any start-up made room for its scratch, a list comes out the same way.
    auto* cold = GameObject::Create("Cold")->AddComponent<FakeRankManager>();
    cold->playerId = RankTest::kPlayerId;
    EXPECT_EQ(cold->GetRankList(30), patched);

    // Other periods refill the same storage.
    r->GetRankList(31);
    r->GetRankList(2000);
    EXPECT_EQ(r->nodeList.data(), storage) << "a rebuild allocated a new list";
    EXPECT_EQ(r->GetRankList(30), patched);
}

TEST_F(RankTest, AClockSetBackBeforeTheFirstLaunchShowsTheBaseScores) {
    Make();
    LocalClock::Set(start - 400 * kDay);
    FakeRankManager* r = Start();
    EXPECT_LT(FakeRankManager::CurrentPeriod(), 0);
    const std::vector<RankNode>& list = r->nodeList;
    ASSERT_EQ(list.size(), 10000u);
    for (int id : {1, 500, 9817}) {
        const size_t i = static_cast<size_t>(id - 1);
        EXPECT_EQ(list[i], (RankNode{FakeRankManager::GetNum(id, 0), id}));
    }
    EXPECT_EQ(r->GetPlayerRank(), RankTest::kPlayerId);
    EXPECT_TRUE(RankWarnings().empty());

    // And a year ahead of it: higher scores, no wrap, the player still in the list.
    LocalClock::Set(start + 366 * kDay);
    FakeRankManager* ahead = Start();
    EXPECT_EQ(FakeRankManager::CurrentPeriod(), 366 * 4);
    EXPECT_GT(ahead->nodeList.front().score, 2999 + 48 * 75);
    EXPECT_GE(ahead->GetPlayerRank(), 1);
    EXPECT_LE(ahead->GetPlayerRank(), 10000);
}

TEST_F(RankTest, NamesFollowTheListForItsIdsAndGuestsOrThePlayerPastIt) {
    FakeRankManager* r = Make();
    struct Case {
        int id;
        const char* name;
    } cases[] = {
        {1, "Dee"},  // position (id + 2) mod 5
        {3, "Ann"},
        {5, "Cid"},
        {0, "Cid"},  // never before the start of the list
        {-3, "Eve"},
        {6, "Guest_23514"},               // (6 * 3919) mod 99991
        {26, "Guest_01903"},              // five digits, leading zeros
        {10001, "Guest_97438"},           // the filler rows past the last id
        {RankTest::kPlayerId, "Player"},  // the saved name's default
    };
    for (const Case& c : cases) EXPECT_EQ(r->GetNameById(c.id), c.name) << "id " << c.id;
    LocalDataManager::SetLocalData(LocalDataType::PlayerName, "Zed");
    EXPECT_EQ(r->GetNameById(RankTest::kPlayerId), "Zed");

    // The league rows of the other tiers: position (id + index * 2) mod 5, flag and icon mod 20.
    EXPECT_EQ(r->GetFakeName(3, 4), "Ann");
    EXPECT_EQ(r->GetFakeFlag(3, 4), 10);
    EXPECT_EQ(r->GetFakeIcon(7, 9), 3);
    EXPECT_EQ(r->GetFakeName(-4, -9), "Dee");
    EXPECT_EQ(r->GetFakeFlag(-4, -9), 3);

    // Without names every simulated player is a guest, and a drawn name is one too.
    FakeRankManager* none = Start("");
    EXPECT_EQ(none->GetNameById(1), "Guest_03919");
    EXPECT_EQ(none->GetNameById(RankTest::kPlayerId), "Zed");
    EXPECT_EQ(none->GetRdName().rfind("Guest_", 0), 0u);
    EXPECT_EQ(none->GetFakeName(1, 1), "Guest_11757");
}

TEST_F(RankTest, ADrawnNameIsOneOfTheListAndTheDrawsLeaveTheMatchStreamAlone) {
    FakeRankManager* r = Make();
    const uint64_t before = Random::StateHash();
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(r->GetRdName());
    EXPECT_EQ(drawn, (std::set<std::string>{"Ann", "Bob", "Cid", "Dee", "Eve"}));
    EXPECT_EQ(Random::StateHash(), before);
}

TEST_F(RankTest, IconsByIdAndByRole) {
    FakeRankManager* r = Make();
    LocalDataManager::SetLocalData(LocalDataType::RoleId, 3);
    struct Case {
        int id;
        const char* icon;
    } byId[] = {{40, "gongongtouxiang"},
                {41, "touxiang1"},
                {19, "touxiang19"},
                {-1, "touxiang19"},
                {RankTest::kPlayerId, "touxiang7"}};
    for (const Case& c : byId) EXPECT_EQ(r->getIconById(c.id), c.icon) << "id " << c.id;
    struct Role {
        int role;
        const char* icon;
    } byRole[] = {{1, "touxiang9"},   {3, "touxiang7"},        {2, "touxiang8"},
                  {13, "touxiang19"}, {14, "gongongtouxiang"}, {-8, "gongongtouxiang"}};
    for (const Role& c : byRole) EXPECT_EQ(FakeRankManager::GetRoleIcon(c.role), c.icon) << "role " << c.role;
}

TEST(FakeRankNames, SplitAtCommasWithBlanksAndEmptyPiecesDropped) {
    EXPECT_EQ(FakeRankManager::SplitNames("Ann, Bob,,Cid ,\r\n"),
              (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_TRUE(FakeRankManager::SplitNames(" , \r\n").empty());
    EXPECT_TRUE(FakeRankManager::SplitNames("").empty());
}

}  // namespace
}  // namespace rr
