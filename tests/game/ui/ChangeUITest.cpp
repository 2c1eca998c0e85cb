// The curtain between menus and matches.
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/modes/ModeStateManager.h"
#include "engine/input/Input.h"
#include "game/ui/menus/ChangeUI.h"
#include "game/ui/ScreenFixture.h"

namespace rr::test {
namespace {

// Drives the curtain through the shell, stepping frames and watching when its action runs, what it
// shows and when it hides. The action runs while the screen is covered, and the transition counts
// as over after the curtain has opened again, so the tests wait for the two moments in turn. The
// versus tests call InitTimeMode first, which draws the opponent whose name the curtain shows.
class ChangeUITest : public ScreenTest {};

TEST_F(ChangeUITest, DelayedCurtainRunsItsActionWhileClosedThenHidesWithTimeScaleRestored) {
    Step();
    ChangeUI* tran = shell->tran.Get();
    ASSERT_NE(tran, nullptr);
    int ran = 0;
    Time::timeScale = 0.5f;  // something slowed the game before
    shell->PlayBlackDelay([&] { ++ran; }, 0);
    EXPECT_TRUE(shell->IsTransitioning());
    Step(6);  // 0.1 s: still waiting
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(StepUntil([&] { return ran == 1; }, 3.f));
    EXPECT_TRUE(tran->gameObject()->activeSelf()) << "the curtain opens again after the action";
    ASSERT_TRUE(StepUntil([&] { return !tran->gameObject()->activeSelf(); }, 3.f));
    EXPECT_FALSE(shell->IsTransitioning());
    // The scale ends at 1, not at the 0.5 set before the curtain: the earlier value is not put
    // back.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(ran, 1);
}

TEST_F(ChangeUITest, VersusShowsBothNamesAndFlagsAndHidesTheIcons) {
    Step();
    LocalDataManager::SetLocalData(LocalDataType::PlayerName, std::string("Ada"));
    ChangeUI* tran = shell->tran.Get();
    ASSERT_NE(tran, nullptr);
    ModeStateManager::Instance->InitTimeMode(-1);  // as play on the start menu draws the opponent
    bool covered = false;
    shell->PlayBlack([&] { covered = true; }, 1);
    Step(2);
    EXPECT_EQ(tran->leagueName[1].Get()->text(), "Ada");
    // Side 0 is the opponent and side 1 the player; the drawn name is not fixed here, so it only
    // has to be non-empty.
    EXPECT_FALSE(tran->leagueName[0].Get()->text().empty());
    EXPECT_FALSE(tran->spriteIcon[0].Get()->gameObject()->activeSelf());
    EXPECT_EQ(tran->leagueFlag[1].Get()->spriteName(), "UI_main_country_0");
    ASSERT_TRUE(StepUntil([&] { return covered; }, 4.f));
    ASSERT_TRUE(StepUntil([&] { return !shell->IsTransitioning(); }, 4.f));
}

TEST_F(ChangeUITest, OnATallerScreenTheVersusHalvesCoverItAndTheEmblemAndModelsKeepTheirShape) {
    Input::SetScreenSize(1080, 2340);  // 9:19.5: the layout is 1560 tall
    Step();
    ChangeUI* tran = shell->tran.Get();
    ASSERT_NE(tran, nullptr);
    ModeStateManager::Instance->InitTimeMode(-1);
    shell->PlayBlack([] {}, 1);
    Step(2);
    // A width of 1080 maps to 720, so the height is 2340 * 720 / 1080 = 1560 and each half has to
    // cover 780 units.
    const float layoutHalf = 1560.f / 2;
    const UISprite* colour = tran->spriteBg[0].Get();
    EXPECT_GE(colour->height * colour->transform()->lossyScale().y, layoutHalf - 0.5f) << "each half reaches its edge";
    // Whatever makes the halves reach the edges must not stretch these, so both axes stay at 1.
    for (Transform* kept : {tran->vsObj->transform(), tran->modeTex[0]->transform(), tran->leagueName[1]->transform()}) {
        EXPECT_NEAR(kept->lossyScale().x, 1.f, 1e-3f);
        EXPECT_NEAR(kept->lossyScale().y, 1.f, 1e-3f);
    }
    ASSERT_TRUE(StepUntil([&] { return !shell->IsTransitioning(); }, 5.f));
}

TEST_F(ChangeUITest, EveryScreenLayoutPassesItsStartUpCheck) {
    EXPECT_EQ(CheckScreens(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rr::test
