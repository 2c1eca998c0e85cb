// The league table (seven leagues, the player among the opponents of his own) and the world
// ranking (the top hundred, the gap row and the places around the player), as they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LocalClock.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRecycleList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringPanel.h"
#include "engine/ui/UISprite.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/dialogs/DialogRank.h"
#include "game/ui/dialogs/DialogRankLeagueNewNew.h"
#include "game/ui/dialogs/LeagueText.h"
#include "game/ui/dialogs/RankGroupItem.h"
#include "game/ui/dialogs/RankGroupItemChild.h"
#include "game/ui/dialogs/RankItem.h"

namespace rr {
namespace {

std::string Text(const Handle<UILabel>& l) { return l.Get() ? l->text() : "<none>"; }

// Whether a widget's centre lies inside its panel's clip region (what the player can see).
bool InView(const Component* c) {
    const auto* w = c->GetComponent<UIWidget>();
    if (!w) w = c->gameObject()->GetComponentInChildren<UIWidget>();
    const UIPanel* p = w ? w->panel() : nullptr;
    if (!p) return false;
    const UIRect r = w->worldBounds();
    return p->worldClip().Contains({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
}

class LeagueTableTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LocalClock::Set(LocalClock::FromDate(2024, 5, 1, 12, 0));
        Step(2);  // the match manager's start-up: the rankings are built
        rank = FakeRankManager::Instance;
        ASSERT_NE(rank, nullptr);
        // A season under way, ten hours old.
        LocalDataManager::SetLocalDataLong(LocalDataType::LeagueTime,
                                           LocalClock::NowTicks() - 10 * HelpUtil::hourTime);
        LocalDataManager::SetIntArray(LocalDataType::LeagueName, {3, 4, 5, 6, 7, 8, 9, 10, 11});
        LocalDataManager::SetIntArray(LocalDataType::LeagueFlag, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        LocalDataManager::SetIntArray(LocalDataType::LeagueIcon, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        LocalDataManager::SetLocalData(LocalDataType::PlayerName, "Rimmer");
    }
    void TearDown() override {
        LocalClock::Clear();
        ScreenTest::TearDown();
    }
    template <typename D>
    D* OpenAndSettle() {
        StepUntil([] { return false; }, 2.5f);  // the glide to the player's place
        GameObject* top = TopScreen();
        return top ? top->GetComponent<D>() : nullptr;
    }

    FakeRankManager* rank = nullptr;
};

struct TableCase {
    int level;       // saved LeagueLevel
    int place;       // the player's place to set up (by the stars)
    int shownLevel;  // the league the table shows the player in
};

class LeagueTableCases : public LeagueTableTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(LeagueTableCases, ThePlayersLeagueShowsThePlayerAmongTheOpponentsInTheirPlaces) {
    const TableCase c = GetParam();
    LocalDataManager::SetLocalData(LocalDataType::LeagueLevel, c.level);
    // Stars that put the player at `place`: exactly the score of that place's opponent (ties go to
    // the player), or below the ninth for place 10.
    const int stars =
        c.place == 10 ? rank->GetCurrentLeagueScore(9) - 1 : rank->GetCurrentLeagueScore(c.place);
    LocalDataManager::SetLocalData(LocalDataType::LeagueExp, stars);
    ASSERT_EQ(rank->GetLeagueRank(), c.place);

    shell->ShowDialogRankLeague();
    auto* table = OpenAndSettle<DialogRankLeagueNewNew>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->leagueLevel, c.shownLevel);
    EXPECT_EQ(table->wrapContent->rowCount(), 7);

    RankGroupItem* mine = nullptr;
    for (const auto& h : table->loopItemArry)
        if (h.Get() && h->league() == c.shownLevel && h->gameObject()->activeInHierarchy()) mine = h.Get();
    ASSERT_NE(mine, nullptr) << "the player's league is among the groups in view";
    EXPECT_EQ(Text(mine->labelName), CsvUtils::GetLeagueConfigNew(c.shownLevel)->stepName);
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE("place " + std::to_string(r));
        RankGroupItemChild* row = mine->arry[static_cast<size_t>(r - 1)].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row->labelNum), std::to_string(r));
        EXPECT_EQ(Text(row->labelMoney), std::to_string(CsvUtils::GetLeagueReward(c.shownLevel, r)));
        EXPECT_EQ(row->isPlayer, r == c.place);
        if (r == c.place) {
            EXPECT_EQ(Text(row->labelName), "Rimmer");
            EXPECT_EQ(Text(row->labelStar), std::to_string(stars));
            EXPECT_EQ(row->bg->spriteName(), "ui_row_player");
            continue;
        }
        const int k = r < c.place ? r : r - 1;  // opponent k stands at k above the player, k + 1 below
        EXPECT_EQ(Text(row->labelName), rank->GetLeagueName(k));
        EXPECT_EQ(Text(row->labelStar), std::to_string(rank->GetCurrentLeagueScore(k)));
        EXPECT_EQ(row->spriteFlag->spriteName(), "UI_flag_" + std::to_string(rank->GetLeagueFlag(k)));
        EXPECT_NE(row->bg->spriteName(), "ui_row_player");
    }
    // The player's row is on screen once the list has glided there; the promotion mark (an
    // upward arrow) stands on first place only, and never in the top league.
    EXPECT_TRUE(InView(mine->arry[static_cast<size_t>(c.place - 1)].Get()));
    for (int r = 1; r <= 10; ++r) {
        const GameObject* mark = mine->arry[static_cast<size_t>(r - 1)]->promoteMark.Get();
        EXPECT_EQ(mark->activeSelf(), r == 1 && c.shownLevel < 7) << "place " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Leagues, LeagueTableCases,
                         ::testing::Values(TableCase{1, 10, 1},  // behind all nine
                                           TableCase{3, 1, 3},   // at the top
                                           TableCase{5, 4, 5},   // among them
                                           TableCase{7, 6, 7},   // the top league, no promotion
                                           TableCase{42, 2, 7},  // a damaged tier: the nearest one
                                           TableCase{0, 5, 1}));

TEST_F(LeagueTableTest, TheTopOfTheListIsTheTopLeagueAndOtherLeaguesShowTheirGeneratedOpponents) {
    LocalDataManager::SetLocalData(LocalDataType::LeagueLevel, 1);
    shell->ShowDialogRankLeague();
    auto* table = OpenAndSettle<DialogRankLeagueNewNew>();
    ASSERT_NE(table, nullptr);
    // Jump to the top: list position 0 is the top league.
    UISpringPanel::Jump(table->scroll->gameObject(), {0, table->wrapContent->OffsetForRowAtTop(0), 0});
    Step();
    RankGroupItem* top = nullptr;
    for (const auto& h : table->loopItemArry)
        if (h.Get() && h->gameObject()->activeInHierarchy() && h->league() == 7) top = h.Get();
    ASSERT_NE(top, nullptr);
    for (int r = 1; r <= 10; ++r) {
        RankGroupItemChild* row = top->arry[static_cast<size_t>(r - 1)].Get();
        EXPECT_EQ(Text(row->labelName), rank->GetFakeName(7, r - 1));
        EXPECT_EQ(Text(row->labelStar), std::to_string(rank->GetOtherLeagueScore(7, r)));
        EXPECT_FALSE(row->isPlayer);
    }
}

TEST_F(LeagueTableTest, ThePeriodsTimeLeftIsShownAndAnEndedPeriodShowsZero) {
    shell->ShowDialogRankLeague();
    auto* table = OpenAndSettle<DialogRankLeagueNewNew>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Text(table->labelTime),
              LeagueText::TimeLeft(LocalClock::NowTicks(),
                                   LocalDataManager::GetLocalDataLong(LocalDataType::LeagueTime)));
    EXPECT_NE(Text(table->labelTime), "00h00m");
    Press("BtnClose");
    StepUntil([&] { return !BackKeyManager::Instance().isHasDialog(); }, 2.f);
    LocalDataManager::SetLocalDataLong(LocalDataType::LeagueTime,
                                       LocalClock::NowTicks() - 4 * HelpUtil::dayTime);
    shell->ShowDialogRankLeague();
    table = OpenAndSettle<DialogRankLeagueNewNew>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Text(table->labelTime), "00h00m");
}

// --- the world ranking ---------------------------------------------------------------------------

struct WorldCase {
    int exp;  // the player's score (saved Exp)
};

class WorldRankingCases : public LeagueTableTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldRankingCases, TheListHoldsTheTopHundredTheGapAndThePlacesAroundThePlayer) {
    LocalDataManager::SetLocalData(LocalDataType::Exp, GetParam().exp);
    shell->ShowDialogRank();
    auto* dlg = OpenAndSettle<DialogRank>();
    ASSERT_NE(dlg, nullptr);
    const int me = rank->GetPlayerRank();
    EXPECT_EQ(dlg->currentRank, me);
    EXPECT_EQ(dlg->isTop100, me < 126);
    EXPECT_EQ(dlg->wrapContent->rowCount(), me < 126 ? 150 : 151);

    // Every row in view shows the place its list row stands for; the player's is there, on the
    // player's background.
    bool playerSeen = false;
    const int myId = LocalDataManager::GetLocalData(LocalDataType::RankFirst, 0);
    for (size_t k = 0; k < dlg->loopItemArry.size(); ++k) {
        RankItem* item = dlg->loopItemArry[k].Get();
        const int row = dlg->wrapContent->RowOf(static_cast<int>(k));
        if (!item || row < 0) continue;
        SCOPED_TRACE("row " + std::to_string(row));
        if (!dlg->isTop100 && row == 100) {
            EXPECT_EQ(Text(item->labalPos), std::to_string(me - 125) + " Positions");
            EXPECT_FALSE(item->bg->gameObject()->activeSelf());
            continue;
        }
        const int place = dlg->isTop100 || row < 100 ? row + 1 : me + row - 125;
        EXPECT_EQ(Text(item->labelRank), std::to_string(place));
        const bool mine = item->bg->spriteName() == "ui_row_player";
        if (place == me) {
            EXPECT_TRUE(mine);
            EXPECT_EQ(Text(item->labelName), rank->GetNameById(myId));
            playerSeen = playerSeen || InView(item);
        } else {
            EXPECT_FALSE(mine);
        }
    }
    EXPECT_TRUE(playerSeen) << "the list glides to the player's row";
}

TEST_F(LeagueTableTest, EveryRowInSightOfTheWorldRankingIsFilledWhileItGlides) {
    LocalDataManager::SetLocalData(LocalDataType::Exp, 0);  // far down: the longest glide
    shell->ShowDialogRank();
    Step();
    auto* dlg = TopScreen()->GetComponent<DialogRank>();
    ASSERT_NE(dlg, nullptr);
    const UIRecycleList* list = dlg->wrapContent.Get();
    for (int f = 0; f < 150; ++f) {
        Step();
        const UIRect clip = dlg->scroll->panel()->worldClip();
        std::vector<bool> held(static_cast<size_t>(list->rowCount()), false);
        for (int k = 0; k < static_cast<int>(dlg->loopItemArry.size()); ++k)
            if (const int row = list->RowOf(k); row >= 0) held[static_cast<size_t>(row)] = true;
        for (int r = 0; r < list->rowCount(); ++r) {
            // Any part of the row in sight.
            const float top = list->transform()->TransformPoint({0, -r * DialogRank::kRowSize + 50, 0}).y;
            const float bottom = list->transform()->TransformPoint({0, -r * DialogRank::kRowSize - 50, 0}).y;
            if (bottom < clip.y1 && top > clip.y0) {
                ASSERT_TRUE(held[static_cast<size_t>(r)]) << "row " << r << " frame " << f;
            }
        }
    }
}

// The top of the list, within the first 125 places, and far below with the filler rows past the
// end of the list.
INSTANTIATE_TEST_SUITE_P(Places, WorldRankingCases,
                         ::testing::Values(WorldCase{5000}, WorldCase{2930}, WorldCase{2850}, WorldCase{0}));

TEST_F(LeagueTableTest, TheWorldRankingOpensFromTheLeagueTableAndBothCloseWithTheirButtons) {
    shell->ShowDialogRankLeague();
    ASSERT_NE(OpenAndSettle<DialogRankLeagueNewNew>(), nullptr);
    Press("BtnWorld");
    ASSERT_NE(OpenAndSettle<DialogRank>(), nullptr);
    Press("BtnClose");
    EXPECT_TRUE(
        StepUntil([&] { return TopScreen() && TopScreen()->GetComponent<DialogRankLeagueNewNew>(); }, 2.f));
    Press("BtnClose");
    EXPECT_TRUE(StepUntil([&] { return !BackKeyManager::Instance().isHasDialog(); }, 2.f));
}

}  // namespace
}  // namespace rr
