// The end of a league match through the real screens: from the final score card, through the
// dialogs that apply, back to the start screen; the rewards written once on the way; the loss
// card's video retry playing the level on; a season that ends on the way paying its reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LocalClock.h"
#include "engine/host/ScriptedHost.h"
#include "game/bot/ScreenPolicy.h"
#include "game/bot/ScreenPress.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/modes/LeagueMode.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/Platform.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/base/ControlStateController.h"

namespace rr {
namespace {

int Saved(LocalDataType t) { return LocalDataManager::GetLocalData(t, 0); }

class LeagueFlowTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto h = std::make_unique<ScriptedHost>();
        host = h.get();
        Host::Install(std::move(h));
        Platform::Instance();
        LocalClock::Set(LocalClock::FromDate(2024, 5, 1, 12, 0));
        LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
        Step(30);  // start-up; the start screen opens and begins the first season
        GameManager::isFirst = false;
        modes = ModeStateManager::Instance;
    }
    void TearDown() override {
        scene->Clear();
        Host::Install(nullptr);
        LocalClock::Clear();
        ScreenTest::TearDown();
    }
    LeagueMode& League() { return *static_cast<LeagueMode*>(modes->modeMap[E_ModeStateType::League].get()); }
    bool OnStartScreen() const {
        return shell->activeMenu == shell->GetMenu(E_MenuType::StartNewMenu) &&
               !BackKeyManager::Instance().isHasDialog() && !shell->IsTransitioning();
    }
    // Plays a league match from the start screen's play button and ends it on this score, as the
    // clock running out does.
    void PlayMatchEndingAt(int score0, int score1) {
        ASSERT_TRUE(StepUntil([&] { return OnStartScreen(); }, 5.f));
        Press("BtnPlay");
        ASSERT_TRUE(StepUntil(
            [&] { return gm->State() == GameManager::E_State::GAME && !shell->IsTransitioning(); }, 10.f));
        ASSERT_EQ(modes->type, E_ModeStateType::League);
        League().score0 = score0;
        League().score1 = score1;
        gm->gameTime = static_cast<float>(League().gameTypeTime) + 1.f;
    }
    // Goes through the dialogs as a player declining every video would (the bot's choices with a
    // roll that declines), until the start screen is back; the screens opened on the way.
    std::vector<std::string> PlayOut(float seconds = 40.f) {
        const size_t from = shell->opened.size();
        const ScreenPolicy& policy = ScreenPolicy::Default();
        GameObject* last = nullptr;
        int pressedHere = 0, settled = 0, home = 0;
        for (int f = 0; f < static_cast<int>(seconds * 60) && home < 30; ++f) {
            Step();
            if (shell->IsTransitioning()) continue;
            if (!BackKeyManager::Instance().isHasDialog()) {
                home = OnStartScreen() ? home + 1 : 0;
                continue;
            }
            GameObject* top = TopScreen();
            if (top != last) last = top, pressedHere = 0, settled = 0;
            const auto* c = top->GetComponentInChildren<ControlStateController>(true);
            if ((c && c->state != ControlState::Active) || ++settled < 20) continue;
            const ScreenChoice* choose = policy.Find(top->name());
            if (!choose) {
                ADD_FAILURE() << "no choice on " << top->name();
                break;
            }
            ScreenAsk ask;
            ask.screen = top->name();
            ask.pressed = pressedHere;
            ask.roll = 1;  // odd: decline
            ask.pressable = [top](const std::string& n) { return FindPressable(top, n).obj != nullptr; };
            const std::string button = (*choose)(ask);
            if (button.empty()) continue;
            const ScreenTarget t = FindPressable(top, button);
            if (!t.obj) continue;
            input->Tap(input->frame() + 1, t.pixels);
            Step(3);
            ++pressedHere;
            settled = 10;
        }
        std::vector<std::string> seen;
        for (size_t i = from; i < shell->opened.size(); ++i)
            if (shell->opened[i] != "GameMenu" && shell->opened[i] != "DialogScoreInGame")
                seen.push_back(shell->opened[i]);
        return seen;
    }
    // A progress-road level whose win offers a role or ball for a video (0 when the tables have none).
    static int LevelWithVideoOffer() {
        for (int lvl = 2; lvl < 200; ++lvl)
            if (CsvUtils::GetLevelVideoRole(lvl - 1) != 0 || CsvUtils::GetLevelVideoBall(lvl - 1) != 0)
                return lvl;
        return 0;
    }
    static int LevelWithoutVideoOffer() {
        for (int lvl = 2; lvl < 200; ++lvl)
            if (CsvUtils::GetLevelVideoRole(lvl - 1) == 0 && CsvUtils::GetLevelVideoBall(lvl - 1) == 0)
                return lvl;
        return 0;
    }

    ScriptedHost* host = nullptr;
    ModeStateManager* modes = nullptr;
};

enum class Ending { Loss, VideoOffer, ThirdKey, ProgressChest, SeasonChange };

struct FlowCase {
    Ending ending;
    std::vector<std::string> screens;  // after the final score card, in order, to the start screen
};

class LeagueFlowCases : public LeagueFlowTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(LeagueFlowCases, TheMatchEndLeadsThroughItsDialogsInOrderBackToTheStartScreenPayingOnce) {
    const FlowCase& c = GetParam();
    const bool win = c.ending != Ending::Loss;
    // The level the win completes (the road's level moves on as the win is booked).
    const int level = c.ending == Ending::VideoOffer ? LevelWithVideoOffer() : LevelWithoutVideoOffer();
    ASSERT_GT(level, 1);
    LocalDataManager::SetLocalData(LocalDataType::TaskLevel, level - 1);
    const int money0 = Saved(LocalDataType::Money), exp0 = Saved(LocalDataType::LeagueExp);
    const int fiveWin0 = Saved(LocalDataType::FiveWin);
    // What the season's end pays, as the rankings hand it to the shell.
    int seasonReward = 0, seasonRewards = 0;
    FakeRankManager* rank = FakeRankManager::Instance;
    auto toShell = rank->onSeasonReward;
    rank->onSeasonReward = [&, toShell](int lvl, int reward) {
        seasonReward = reward, ++seasonRewards;
        toShell(lvl, reward);
    };
    PlayMatchEndingAt(win ? 3 : 0, win ? 1 : 2);
    if (c.ending == Ending::ThirdKey) {
        gm->isGetKey = true;
        LocalDataManager::SetLocalData(LocalDataType::CardNum, 3);
    }
    ASSERT_TRUE(StepUntil([&] { return TopScreen() && TopScreen()->name() == "DialogScore1"; }, 5.f));
    const int seasonLevel = Saved(LocalDataType::LeagueLevel);
    if (c.ending == Ending::SeasonChange) {  // the season's span ends while the cards are up
        const int64_t P = HelpUtil::leagueRefreshTime, now = LocalClock::NowTicks();
        LocalClock::Advance((now / P + 1) * P - now + HelpUtil::hourTime);
    }

    EXPECT_EQ(PlayOut(), c.screens);
    EXPECT_TRUE(OnStartScreen()) << "the flow ends on the start screen";

    // Booked once: the win's stars and money (the chests add what they showed), nothing for a loss.
    const int stars = win ? 2 : 0;
    if (c.ending == Ending::SeasonChange) {
        EXPECT_EQ(Saved(LocalDataType::LeagueExp), 0) << "a new season";
        EXPECT_EQ(Saved(LocalDataType::LeagueLevel), 1);
        EXPECT_EQ(seasonRewards, 1);
        EXPECT_GT(seasonReward, 0);
        EXPECT_EQ(Saved(LocalDataType::Money), gm->leagueMoney + gm->leagueRewardNum + seasonReward);
    } else {
        EXPECT_EQ(seasonRewards, 0);
        EXPECT_EQ(Saved(LocalDataType::LeagueExp), exp0 + stars);
        EXPECT_EQ(Saved(LocalDataType::Money), win ? gm->leagueMoney + gm->leagueRewardNum : money0);
    }
    if (win) {
        EXPECT_EQ(gm->leagueRewardNum, stars * CsvUtils::GetLeagueConfigNew(seasonLevel)->winreward);
    } else {
        EXPECT_EQ(Saved(LocalDataType::FiveWin), fiveWin0 + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LeagueFlowCases,
    ::testing::Values(
        FlowCase{Ending::Loss, {"DialogResultEasy", "StartNewMenu"}},
        FlowCase{Ending::VideoOffer,
                 {"DialogAdRewardNew", "DialogOpenBoxNew", "DialogResultProgressNew", "StartNewMenu"}},
        FlowCase{Ending::ThirdKey,
                 {"DialogOpenCard", "DialogOpenBoxNew", "DialogResultProgressNew", "StartNewMenu"}},
        FlowCase{Ending::ProgressChest, {"DialogOpenBoxNew", "DialogResultProgressNew", "StartNewMenu"}},
        FlowCase{Ending::SeasonChange,
                 {"DialogOpenBoxNew", "DialogResultProgressNew", "StartNewMenu", "DialogRankRewardNew",
                  "DialogGetMoney"}}));

TEST_F(LeagueFlowTest, TheLossCardsVideoPlaysTheLevelOnForTwentySecondsWithTheScoreKept) {
    host->SetIntAnswer("internalIsVideoAdsReady", 1);
    PlayMatchEndingAt(1, 2);
    ASSERT_TRUE(StepUntil([&] { return TopScreen() && TopScreen()->name() == "DialogResultEasy"; }, 6.f));
    Step(4 * 60);  // opened, and the decline has come
    Press("BtnAd");
    ASSERT_EQ(host->CountOf("internalShowVideoAds"), 1);
    host->Fire("VideoAdsClosedCallBack", "video");
    ASSERT_TRUE(StepUntil([&] { return !BackKeyManager::Instance().isHasDialog(); }, 3.f));
    EXPECT_EQ(shell->activeMenu, shell->GetMenu(E_MenuType::GameMenu)) << "back in the match";
    EXPECT_FALSE(League().isOver);
    EXPECT_EQ(League().score0, 1);
    EXPECT_EQ(League().score1, 2);
    EXPECT_NEAR(gm->gameTime, League().gameTypeTime - 20.f, 0.5f);
    EXPECT_EQ(League().CurrentLevel, 1);
    EXPECT_FALSE(League().IsOver());
}

TEST_F(LeagueFlowTest, TheStartScreenBeginsASeasonWhenNoneIsRunning) {
    ASSERT_TRUE(StepUntil([&] { return OnStartScreen(); }, 5.f));
    EXPECT_EQ(LocalDataManager::GetLocalDataLong(LocalDataType::LeagueTime), LocalClock::NowTicks())
        << "the first season began as the start screen opened";
    EXPECT_EQ(LocalDataManager::GetIntArray(LocalDataType::LeagueName).size(), 9u);
    EXPECT_FALSE(BackKeyManager::Instance().isHasDialog()) << "the first season pays nothing";
}

}  // namespace
}  // namespace rr
