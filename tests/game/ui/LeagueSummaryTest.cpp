// The league summary after a won match: the six places around the player before the match, the
// player's row moving to its new place once the rewards are shown, the x5 video, the promotion
// and its reward, each paid once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LocalClock.h"
#include "engine/host/ScriptedHost.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatusManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/Platform.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/dialogs/DialogResultProgress.h"
#include "game/ui/dialogs/RankLeagueResult.h"

namespace rr {
namespace {

// Drives the summary dialog through a real screen shell, with a scripted host standing in for the
// platform and a fixed clock. WinAndOpen saves a tier and a star count, books a win through
// ResultLeague, opens the dialog and leaves the booked amounts in the fixture's fields. The tests
// then press buttons or fire the video callback, and compare the rows, the saved stars and money
// and the opened screens with those amounts. StarsFor reads the saved tier, so the tier has to be
// saved before the stars are worked out.
int Saved(LocalDataType t) { return LocalDataManager::GetLocalData(t, 0); }
std::string Text(const Handle<UILabel>& l) { return l.Get() ? l->text() : "<none>"; }

class LeagueSummaryTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto h = std::make_unique<ScriptedHost>();
        // Install takes ownership of the host; the raw pointer stays usable until TearDown
        // installs null.
        host = h.get();
        Host::Install(std::move(h));
        Platform::Instance();
        LocalClock::Set(LocalClock::FromDate(2024, 5, 1, 12, 0));
        Step(30);
        // Fetched after the start-up frames, which build the rankings.
        rank = FakeRankManager::Instance;
        // Puts a season under way, ten hours old, so that it does not end during a test and reset
        // the stars.
        LocalDataManager::SetLocalDataLong(LocalDataType::LeagueTime,
                                           LocalClock::NowTicks() - 10 * HelpUtil::hourTime);
        LocalDataManager::SetLocalData(LocalDataType::Money, 500);
    }
    void TearDown() override {
        // The scene goes first, while the scripted host and the set clock are still there for
        // whatever its objects do as they are destroyed.
        scene->Clear();
        Host::Install(nullptr);
        LocalClock::Clear();
        ScreenTest::TearDown();
    }
    // The stars that put the player at `place` in the saved tier.
    int StarsFor(int place) const {
        // A tie goes to the player, so the exact score of a place's opponent earns that place.
        // Place 10 has no opponent score of its own: one star below the ninth is enough.
        return place == 10 ? rank->GetCurrentLeagueScore(9) - 1 : rank->GetCurrentLeagueScore(place);
    }
    // A won match as the league mode books it, from `from` to `to` in `level`; opens the summary.
    DialogResultProgress* WinAndOpen(int level, int from, int to) {
        // Must precede StarsFor, which looks up the scores of the saved tier.
        LocalDataManager::SetLocalData(LocalDataType::LeagueLevel, level);
        const int e0 = StarsFor(from);
        LocalDataManager::SetLocalData(LocalDataType::LeagueExp, e0);
        EXPECT_EQ(rank->GetLeagueRank(), from);
        // The standing before the match has to be recorded before ResultLeague books the win; the
        // table first shows the player at this place.
        rank->oldRank = from;
        gm->leagueExp = e0;
        gm->leagueMoney = Saved(LocalDataType::Money);
        // At least one star, even when the place is to stay the same. From 10 to 9 the difference
        // is also exactly 1, since place 10 is set up one star below the ninth.
        stars = std::max(1, StarsFor(to) - e0);
        gm->leagueStarNum = stars;
        gm->leagueSceneNum = -1;
        gm->statusManager->ResultLeague(true, stars);
        money0 = gm->leagueMoney;
        reward = gm->leagueRewardNum;
        shell->ShowDialogResultProgress();
        // The condition is never true, so this runs the full two seconds; the result is ignored on
        // purpose.
        StepUntil([] { return false; }, 2.f);  // the opening
        GameObject* top = TopScreen();
        return top ? top->GetComponent<DialogResultProgress>() : nullptr;
    }
    // The table as it reads from top to bottom: (place, is the player's row).
    static std::vector<std::pair<std::string, bool>> Table(const DialogResultProgress* d) {
        std::vector<const RankLeagueResult*> rows;
        for (const auto& h : d->itemList)
            if (h.Get()) rows.push_back(h.Get());
        // Sorted by height, highest first, because the order in itemList need not match the screen
        // once the player's row has moved.
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) {
            return a->transform()->localPosition().y > b->transform()->localPosition().y;
        });
        std::vector<std::pair<std::string, bool>> out;
        for (const RankLeagueResult* r : rows) out.emplace_back(Text(r->labelNum), r->isPlayer);
        return out;
    }
    // Six consecutive places from `first`, with the player's marked: Places(5, 10) gives 5 to 10
    // with the last one true.
    static std::vector<std::pair<std::string, bool>> Places(int first, int player) {
        std::vector<std::pair<std::string, bool>> out;
        for (int p = first; p < first + 6; ++p) out.emplace_back(std::to_string(p), p == player);
        return out;
    }
    const RankLeagueResult* PlayerRow(const DialogResultProgress* d) const {
        for (const auto& h : d->itemList)
            if (h.Get() && h->isPlayer) return h.Get();
        return nullptr;
    }

    ScriptedHost* host = nullptr;
    FakeRankManager* rank = nullptr;
    // Filled by WinAndOpen with the amounts of the single win, before any video multiplies them.
    int stars = 0, money0 = 0, reward = 0;
};

struct MoveCase {
    int level, from, to;
    // In the cases below the table ends at the player's place or starts at 1: place 10 shows 5 to
    // 10, place 7 shows 2 to 7, place 3 shows 1 to 6.
    int firstBefore, firstAfter;  // the first place the table shows before and after
    int gained;                   // what the player's row shows as its move
    bool promotion;
};

class LeagueSummaryMoves : public LeagueSummaryTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LeagueSummaryMoves, ThePlayersRowMovesToItsNewPlaceAndAPromotionPaysOnce) {
    const MoveCase c = GetParam();
    DialogResultProgress* d = WinAndOpen(c.level, c.from, c.to);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nowRank, c.to);
    EXPECT_EQ(Table(d), Places(c.firstBefore, c.from)) << "the table as it stood before the match";
    const int levelReward = CsvUtils::GetLeagueReward(c.level, 1);
    // Read before the press, because a promotion replaces the saved count.
    const int starsReached = Saved(LocalDataType::LeagueExp);

    Press("BtnContinue");  // without a video: the first press shows the rewards
    StepUntil([] { return false; }, 3.f);
    EXPECT_EQ(Table(d), Places(c.firstAfter, c.to));
    const RankLeagueResult* me = PlayerRow(d);
    ASSERT_NE(me, nullptr);
    // The stars reached in the league played (a promotion starts the next one at 0 meanwhile).
    EXPECT_EQ(Text(me->labelStar), std::to_string(starsReached));
    EXPECT_EQ(me->moveUp->activeSelf(), c.gained > 0);
    if (c.gained > 0) {
        EXPECT_EQ(Text(me->labelUp), std::to_string(c.gained));
    }
    // A win only adds stars, so the row can never show a drop.
    EXPECT_FALSE(me->moveDown->activeSelf());
    EXPECT_EQ(d->PromotionDue(), c.promotion);
    EXPECT_EQ(d->upgradeTween->gameObject()->activeSelf(), c.promotion) << "the promotion banner";
    EXPECT_EQ(Saved(LocalDataType::LeagueLevel), c.promotion ? c.level + 1 : c.level);
    // From 3 to 1 in league 2 adds that league's first-place reward to the win's money; first
    // place in league 7 adds none, as there is no league above.
    const int paid = money0 + reward + (c.promotion ? levelReward : 0);
    EXPECT_EQ(Saved(LocalDataType::Money), paid);
    EXPECT_EQ(Text(d->labelReward0), "0") << "the earned stars counted down";

    Press("BtnContinue");  // leaves
    EXPECT_TRUE(StepUntil(
        [&] { return !BackKeyManager::Instance().isHasDialog() && !shell->IsTransitioning(); }, 5.f));
    EXPECT_EQ(shell->activeMenu, shell->GetMenu(E_MenuType::StartNewMenu));
    EXPECT_EQ(Saved(LocalDataType::Money), paid) << "nothing more on the way out";
}

INSTANTIATE_TEST_SUITE_P(Places, LeagueSummaryMoves,
                         ::testing::Values(MoveCase{1, 5, 5, 1, 1, 0, false},    // no move: the stars only
                                           MoveCase{2, 10, 7, 5, 2, 3, false},   // stays below the top five
                                           MoveCase{2, 8, 3, 3, 1, 5, false},    // into the top five
                                           MoveCase{2, 3, 1, 1, 1, 2, true},     // first: promotion
                                           MoveCase{7, 2, 1, 1, 1, 1, false}));  // first in the top league

TEST_F(LeagueSummaryTest, TheVideoBooksTheWinFourTimesMoreOnceAndThePlaceFollowsTheFivefoldStars) {
    // Set before the dialog opens, so the video is ready when the dialog offers it.
    host->SetIntAnswer("internalIsVideoAdsReady", 1);
    DialogResultProgress* d = WinAndOpen(1, 10, 9);
    ASSERT_NE(d, nullptr);
    const int e0 = StarsFor(10);
    ASSERT_TRUE(StepUntil([&] { return FindPressable(TopScreen(), "BtnAd").obj != nullptr; }, 3.f));
    EXPECT_EQ(FindPressable(TopScreen(), "BtnContinue").obj, nullptr) << "the video first";
    Press("BtnAd");
    host->Fire("VideoAdsClosedCallBack", "video");
    // The repeated callback must change nothing: one win plus four more makes five, while booking
    // the video twice would make nine.
    host->Fire("VideoAdsClosedCallBack", "video");
    StepUntil([] { return false; }, 3.f);
    EXPECT_EQ(Saved(LocalDataType::LeagueExp), e0 + 5 * stars);
    EXPECT_EQ(Saved(LocalDataType::Money), money0 + 5 * reward);
    EXPECT_EQ(gm->leagueStarNum, 5 * stars);
    EXPECT_EQ(gm->leagueRewardNum, 5 * reward);
    EXPECT_EQ(d->nowRank, rank->GetLeagueRank());
    EXPECT_LT(d->nowRank, 9) << "the fivefold stars climb further";
    EXPECT_NE(FindPressable(TopScreen(), "BtnContinue").obj, nullptr);
}

TEST_F(LeagueSummaryTest, TheThirdWinOpensTheRatingPromptOnceUnlessThePlayerHasRated) {
    struct Case {
        bool rated;
        int prompts;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases) {
        LocalDataManager::SetLocalData(LocalDataType::Rate, c.rated);
        LocalDataManager::SetLocalData(LocalDataType::WinRateFlag, false);
        LocalDataManager::SetLocalData(LocalDataType::FiveWin, 3);
        // Only screens opened after this index count, so the first case's prompt is not counted
        // again in the second.
        const size_t before = shell->opened.size();
        // Two summaries per case: the second must not bring the prompt back.
        for (int i = 0; i < 2; ++i) {
            WinAndOpen(1, 10, 10);
            // Closes whatever is on top until nothing is left, since the rating prompt may be open
            // along with the summary.
            while (BackKeyManager::Instance().isHasDialog()) {
                GameObject* top = TopScreen();
                top->GetComponent<UIDialog>()->Close();
                StepUntil([&] { return TopScreen() != top; }, 2.f);
            }
        }
        const int prompts = static_cast<int>(
            std::count(shell->opened.begin() + static_cast<long>(before), shell->opened.end(), "DialogRate"));
        EXPECT_EQ(prompts, c.prompts) << "rated: " << c.rated;
    }
}

}  // namespace
}  // namespace rr
