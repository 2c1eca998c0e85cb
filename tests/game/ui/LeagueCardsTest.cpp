// The league's small cards: the loss card with its video retry, the season and league reward
// cards that pay as they open, and the texts they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/LocalClock.h"
#include "engine/host/ScriptedHost.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/Platform.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/dialogs/DialogRankReward.h"
#include "game/ui/dialogs/LeagueText.h"

namespace rr {
namespace {

// Tests the cards that follow league play: two reward cards, a loss card, and the countdown text.
// A scripted host plays the platform: a test sets its answer on whether a video is ready, counts
// the calls made to it and fires its callbacks by hand. Cards are opened through the shell, waited
// for with Opened, then pressed by button name; saved data and the shell's list of opened screens
// show what happened. The balance reads as 0 when none is stored.
int Money() { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); }

class LeagueCardsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto h = std::make_unique<ScriptedHost>();
        // Install takes the host over, so this raw pointer is good only until TearDown installs
        // null. The host goes in before Platform::Instance is called, so that the platform finds
        // the scripted one.
        host = h.get();
        Host::Install(std::move(h));
        Platform::Instance();
        Step(2);
    }
    void TearDown() override {
        // The scene is emptied while the host is still installed, so objects being destroyed can
        // still reach it.
        scene->Clear();
        Host::Install(nullptr);
        ScreenTest::TearDown();
    }
    void Videos(bool ready) { host->SetIntAnswer("internalIsVideoAdsReady", ready ? 1 : 0); }
    // Steps until the top screen is `name` and shown in full.
    bool Opened(const std::string& name) {
        // The comma runs half a second of frames once the screen is found and then yields true; on
        // a timeout && skips it and the result is false.
        return StepUntil([&] { return TopScreen() && TopScreen()->name() == name; }, 3.f) && (Step(30), true);
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(shell->opened.begin(), shell->opened.end(), name));
    }

    ScriptedHost* host = nullptr;
};

TEST_F(LeagueCardsTest, TheRewardCardsPayOnceAsTheyOpenAndHandOverToTheMoneyDialog) {
    struct Case {
        const char* dialog;
        std::function<void(ShellManager&)> open;
    } cases[] = {
        {"DialogRankRewardNew", [](ShellManager& s) { s.ShowDialogRankRewardNew(true, 3, 140); }},
        {"DialogRankReward", [](ShellManager& s) { s.ShowDialogRankReward(2, 3, 1, 140); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const int before = Money(), moneyDialogs = Count("DialogGetMoney");
        // Cleared for each card, so the second one has to set it itself and cannot pass on what
        // the first left behind.
        shell->stopUpdateMoney = false;
        c.open(*shell);
        EXPECT_EQ(Money(), before + 140) << "paid at once, before the player sees the card";
        EXPECT_TRUE(shell->stopUpdateMoney) << "the money dialog counts the top bar up";
        ASSERT_TRUE(Opened(c.dialog));
        GameObject* card = TopScreen();
        // The button's pixels are noted before the press, because the second tap has to land where
        // the button was while the card closes.
        const ScreenTarget ok = FindPressable(card, "BtnOk");
        ASSERT_NE(ok.obj, nullptr) << ok.why;
        Press("BtnOk", card);
        // A second tap on the closing card and the back key change nothing.
        input->Tap(input->frame() + 1, ok.pixels);
        BackKeyManager::Instance().ProcessPopups();
        Step(60);
        EXPECT_EQ(Money(), before + 140);
        EXPECT_EQ(Count("DialogGetMoney"), moneyDialogs + 1) << "the money dialog follows, once";
        EXPECT_TRUE(StepUntil([&] { return !BackKeyManager::Instance().isHasDialog(); }, 3.f));
        EXPECT_EQ(Money(), before + 140);
    }
}

TEST_F(LeagueCardsTest, TheLeagueCardSaysWhereThePlayerWentWithItsOrdinals) {
    struct Case {
        int from, to, place;
        const char* text;
    } cases[] = {
        {1, 1, 3, "You've completed at 3 place!"},
        {1, 2, 1, "Advance to the [Silver league] as the 1st  in the[Bronze league]"},
        {2, 3, 2, "Advance to the [Gold league] as the 2nd  in the[Silver league]"},
        {3, 4, 3, "Advance to the [Platinum league] as the 3rd  in the[Gold league]"},
        {4, 5, 21, "Advance to the [Diamond league] as the 21th  in the[Platinum league]"},
    };
    // Equal leagues give the plain text with the place; otherwise both leagues are named, numbered
    // from 1 for Bronze to 5 for Diamond, so 2, 3, 2 reads as Silver to Gold as the 2nd.
    for (const Case& c : cases) EXPECT_EQ(DialogRankReward::InfoText(c.from, c.to, c.place), c.text);
}

TEST_F(LeagueCardsTest, TheLossCardOffersItsVideoRetryAndRunsItOnceWhenTheVideoEnds) {
    Videos(true);
    int retries = 0;
    const int fiveWin = LocalDataManager::GetLocalData(LocalDataType::FiveWin, 0);
    shell->ShowDialogResultEasy([&] { ++retries; }, false, 1, 3);
    ASSERT_TRUE(Opened("DialogResultEasy"));
    GameObject* card = TopScreen();
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::FiveWin, 0), fiveWin + 1);
    EXPECT_NE(FindPressable(card, "BtnAd").obj, nullptr);
    EXPECT_EQ(FindPressable(card, "BtnContinue").obj, nullptr) << "only the video at first";
    EXPECT_EQ(FindPressable(card, "BtnNo").obj, nullptr);
    Step(3 * 60);
    EXPECT_NE(FindPressable(card, "BtnNo").obj, nullptr) << "no thanks after 3 s";
    Press("BtnAd", card);
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
    EXPECT_EQ(retries, 0) << "nothing before the video has ended";
    // The closing callback comes twice, yet the retry may run only once.
    host->Fire("VideoAdsClosedCallBack", "video");
    host->Fire("VideoAdsClosedCallBack", "video");
    Step(40);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(TopScreen() ? TopScreen()->name() : "",
              shell->activeMenu ? shell->activeMenu->gameObject()->name() : "")
        << "the card has gone: the match plays on";
}

TEST_F(LeagueCardsTest, WithoutAVideoTheLossCardOffersContinueAndGoesBackThroughTheCurtain) {
    Videos(false);
    int retries = 0;
    shell->ShowDialogResultEasy([&] { ++retries; }, false, 0, 2);
    ASSERT_TRUE(Opened("DialogResultEasy"));
    GameObject* card = TopScreen();
    EXPECT_EQ(FindPressable(card, "BtnAd").obj, nullptr);
    Press("BtnContinue", card);
    // The menu, the dialogs and the curtain may settle on different frames, so all three are
    // waited for together.
    EXPECT_TRUE(StepUntil(
        [&] {
            return shell->activeMenu == shell->GetMenu(E_MenuType::StartNewMenu) &&
                   !BackKeyManager::Instance().isHasDialog() && !shell->IsTransitioning();
        },
        5.f));
    EXPECT_EQ(shell->opened.back(), "StartNewMenu") << "the start menu chosen again, behind the curtain";
    EXPECT_EQ(retries, 0);
}

TEST(LeagueText, TheTimeLeftCountsDownInsideItsPeriodAndReadsZeroOnceItIsOver) {
    const int64_t P = HelpUtil::leagueRefreshTime, H = HelpUtil::hourTime, M = HelpUtil::minTime;
    const int64_t start = 250000 * P;  // a period boundary
    struct Case {
        int64_t now, leagueTime;
        const char* text;
    } cases[] = {
        {start + 1, start, "71h59m"},          {start + 25 * H + 30 * M, start, "46h30m"},
        {start + P - M, start + 5, "00h01m"},  {start + P, start, "00h00m"},  // the period has run out
        {start + 10 * H, start - P, "00h00m"},  // a season saved in the period before
    };
    // A period lasts 72 h and part minutes are dropped: one tick in, 71h59m is left; 25 h 30 min
    // in, 46h30m. In the last case only 10 h of the new period have gone, but the season was saved
    // one period earlier, so it reads zero.
    for (const Case& c : cases) EXPECT_EQ(LeagueText::TimeLeft(c.now, c.leagueTime), c.text) << c.now - start;
}

}  // namespace
}  // namespace rr
