// The whole flow a new player meets, played by the bot through the real buttons: the start
// screen, the three tutorial steps, a league match with its score cards, the final card, and back
// to the start screen.
#include <algorithm>

#include "engine/core/LocalClock.h"
#include "game/bot/PlayerBot.h"
#include "game/gameplay/MatchRecord.h"
#include "game/ui/ScreenFixture.h"

namespace rr::test {
namespace {

class FlowTest : public ScreenTest {};

TEST_F(FlowTest, FirstLaunchThroughTheTutorialAndALeagueMatchBackToTheStartScreen) {
    PlayerBot bot(5);
    Input::SetSource(&bot);
    Step();
    ASSERT_NE(shell->activeMenu, nullptr);
    EXPECT_EQ(shell->opened.front(), "StartNewMenu") << "the game opens on its start screen";
    MatchRecord* record = MatchRecord::Instance;
    ASSERT_NE(record, nullptr);
    auto leagueDone = [&] {
        return std::any_of(record->finished().begin(), record->finished().end(),
                           [](const MatchSummary& m) { return m.mode == "league"; });
    };
    const bool played = StepUntil(
        [&] { return !bot.screens.failure.empty() || (leagueDone() && shell->opened.size() > 3 &&
                                                     shell->activeMenu == shell->GetMenu(E_MenuType::StartNewMenu) &&
                                                     !shell->IsTransitioning()); },
        400.f);
    ASSERT_TRUE(bot.screens.failure.empty()) << bot.screens.failure;
    ASSERT_TRUE(played) << "the flow did not come back to the start screen";
    int tutorial = 0;
    for (const MatchSummary& m : record->finished()) tutorial += m.mode == "tutorial";
    EXPECT_EQ(tutorial, 3) << "a new player plays the three guided steps first";
    const auto& o = shell->opened;
    auto at = [&](const char* name) { return std::find(o.begin(), o.end(), name); };
    ASSERT_NE(at("DialogScoreInGame"), o.end());
    ASSERT_NE(at("DialogScore1"), o.end());
    EXPECT_LT(at("DialogScoreInGame"), at("DialogScore1")) << "cards after points, the final card at the end";
    EXPECT_EQ(o.back(), "StartNewMenu");
    EXPECT_TRUE(LocalDataManager::GetLocalData(LocalDataType::Tutor, false));
    Input::SetSource(input.get());
}

TEST_F(FlowTest, TheStartScreenBeginsASeasonWhenItOpens) {
    struct PinnedClock {
        explicit PinnedClock(int64_t t) { LocalClock::Set(t); }
        ~PinnedClock() { LocalClock::Clear(); }
    } pinned(LocalClock::FromDate(2024, 5, 1, 9, 30));
    ASSERT_EQ(LocalDataManager::GetLocalDataLong(LocalDataType::LeagueTime), 0);
    Step();  // the shell opens the start screen
    Step(12);  // its season check runs a tenth of a second later
    EXPECT_EQ(LocalDataManager::GetLocalDataLong(LocalDataType::LeagueTime), LocalClock::NowTicks())
        << "no season began";
    EXPECT_EQ(LocalDataManager::GetIntArray(LocalDataType::LeagueName).size(), 9u);
}

}  // namespace
}  // namespace rr::test
