#pragma once
// The simulated rankings on a fresh in-memory save with the clock pinned: the statistics
// fixture's scene, host and tables, with league tables of the tests' own (so that retuning the
// shipped seasons moves no expectation here) and a short names list whose positions are easy to
// follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatisticsFixture.h"
#include "game/data/TableFixtures.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {

inline void PrintTo(const RankNode& n, std::ostream* os) {
    *os << "{score " << n.score << ", id " << n.id << "}";
}

}  // namespace rr

namespace rr::test {

class RankTest : public StatisticsTest {
public:
    static constexpr int64_t kHour = HelpUtil::hourTime;
    static constexpr int64_t kDay = HelpUtil::dayTime;
    static constexpr int64_t kSpan = HelpUtil::leagueRefreshTime;  // one season
    static constexpr int64_t kPeriod = HelpUtil::rankRefreshTime;  // six hours
    static constexpr int kPlayerId = 9950;
    static constexpr int kOffset = 2;  // the saved RankNameIndex
    // Five names: with the offset of 2, id 1 is "Dee", id 3 is "Ann".
    static constexpr const char* kNames = "Ann, Bob,Cid,Dee,\r\nEve\r\n";

    // The start of a season's span, so that the hours into the season are the hours into the span.
    static int64_t SpanStart() { return LocalClock::FromDate(2024, 5, 1) / kSpan * kSpan; }

protected:
    void SetUp() override {
        StatisticsTest::SetUp();
        // Start score and season reward by final place (rows) and tier (columns 1-7, 8-14).
        OverrideTable("LeagueNew", {
                                       "1,45,90,135,180,225,270,315,100,200,300,400,500,600,700",
                                       "2,40,80,120,160,200,240,280,90,180,270,360,450,540,630",
                                       "3,35,70,105,140,175,210,245,80,160,240,320,400,480,560",
                                       "4,30,60,90,120,150,180,210,70,140,210,280,350,420,490",
                                       "5,25,50,75,100,125,150,175,60,120,180,240,300,360,420",
                                       "6,20,40,60,80,100,120,140,50,100,150,200,250,300,350",
                                       "7,15,30,45,60,75,90,105,40,80,120,160,200,240,280",
                                       "8,10,20,30,40,50,60,70,30,60,90,120,150,180,210",
                                       "9,5,10,15,20,25,30,35,20,40,60,80,100,120,140",
                                       "10,0,0,0,0,0,0,0,10,20,30,40,50,60,70",
                                   });
        // Hours per growth step, growth per step, most growth per season.
        OverrideTable("LeagueConfigNew", {
                                             "1,Bronze,8,1,6,10,5",
                                             "2,Silver,6,1,8,12,6",
                                             "3,Gold,6,2,16,15,8",
                                             "4,Platinum,4,2,24,18,9",
                                             "5,Diamond,4,3,36,22,11",
                                             "6,Master,3,3,48,26,13",
                                             "7,Challenger,3,4,64,30,15",
                                         });
        Load();
        CaptureWarnings();
        start = SpanStart();
        LocalClock::Set(start);
    }
    void TearDown() override {
        LocalClock::Clear();
        StatisticsTest::TearDown();
    }

    // The first launch as the game sets it up (the player's id, the periods counted from now and
    // the name offset), then the manager's start-up.
    FakeRankManager* Make(std::string names = kNames) {
        LocalDataManager::SetLocalData(LocalDataType::IsFirst, 1);
        LocalDataManager::SetLocalData(LocalDataType::RankFirst, kPlayerId);
        LocalDataManager::SetLocalData(LocalDataType::RankTime,
                                       static_cast<int>(LocalClock::NowTicks() / kPeriod));
        LocalDataManager::SetLocalData(LocalDataType::RankNameIndex, kOffset);
        return Start(std::move(names));
    }
    // The manager's start-up on whatever the save holds.
    FakeRankManager* Start(std::string names = kNames) {
        auto* r = GameObject::Create("FakeRank")->AddComponent<FakeRankManager>();
        r->asset = std::move(names);
        r->Init();
        return r;
    }
    // A fresh season begun at `when` (the clock is left there).
    void SeasonAt(FakeRankManager& r, int64_t when) {
        LocalClock::Set(when);
        LocalDataManager::SetLocalDataLong(LocalDataType::LeagueTime, 0);
        r.InitLeague();
    }

    static int Saved(LocalDataType key, int def = 0) { return LocalDataManager::GetLocalData(key, def); }
    static void Save(LocalDataType key, int v) { LocalDataManager::SetLocalData(key, v); }

    // The rankings' own warnings among those captured.
    std::vector<std::string> RankWarnings() const {
        std::vector<std::string> out;
        for (const std::string& w : warnings)
            if (w.find("FakeRankManager") != std::string::npos) out.push_back(w);
        return out;
    }

    int64_t start = 0;
};

}  // namespace rr::test
