// The in-match screen: entering it starts the match the mode asks for, the league panel and its
// clock, the tutorial's step box and what pressing it lets go, and what the shell forwards to it.
#include <string>

#include "engine/ui/Atlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/modes/ModeStateManager.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/menus/ArrowItem.h"
#include "game/ui/menus/GameMenu.h"

namespace rr::test {
namespace {

// Puts the in-match screen through league matches and the tutorial steps, and checks its panels,
// clock, hand and keys. Boot makes the shell and sets up the mode, and Enter opens the screen and
// steps two frames; a test changes saved values or tutorNum between the two, because entering
// picks the mode and fills the labels. After that the tests act from outside, through shell calls,
// game manager fields and button presses, and step frames so the screen can react. Frames run at
// 60 a second, so Step(30) is half a second.
class GameMenuTest : public ScreenTest {
protected:
    // The shell made, past the launch cover; `league` sets the saved tutorial flag.
    void Boot(bool league) {
        Step();
        GameManager::isFirst = false;
        if (league) LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
        modes = ModeStateManager::Instance;
        ASSERT_NE(modes, nullptr);
        modes->InitTimeMode(-1);
        hud = shell->GetMenu<GameMenu>(E_MenuType::GameMenu);
        ASSERT_NE(hud, nullptr);
    }
    void Enter() {
        shell->SetActiveMenu(E_MenuType::GameMenu);
        Step(2);
    }
    // Takes the whole parent chain into account, so an active object under a hidden panel counts
    // as not shown, and so does null.
    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    bool HandShown() const { return hud->handObj && Shown(hud->handObj->gameObject()); }
    ModeStateManager* modes = nullptr;
    GameMenu* hud = nullptr;
};

TEST_F(GameMenuTest, EnteringALeagueMatchStartsItWithThePanelAndTheClockRunning) {
    Boot(true);
    LocalDataManager::SetLocalData(LocalDataType::PlayerName, std::string("Ada"));
    LocalDataManager::SetLocalData(LocalDataType::PlayerFlag, 7);
    Enter();
    EXPECT_EQ(gm->State(), GameManager::E_State::GAME);
    EXPECT_EQ(modes->type, E_ModeStateType::League);
    EXPECT_EQ(gm->actorList.size(), 10u);
    ASSERT_NE(ball(), nullptr);
    EXPECT_TRUE(LocalDataManager::GetLocalData(LocalDataType::FirstGame, false));
    EXPECT_TRUE(Shown(hud->leagueObj));
    EXPECT_FALSE(Shown(hud->stepBox));
    EXPECT_FALSE(gm->isTimeStop);
    EXPECT_EQ(hud->leagueLabelScore[0]->text(), "0");
    EXPECT_EQ(hud->leagueLabelScore[1]->text(), "0");
    EXPECT_EQ(hud->leagueLabelName[0]->text(), "Ada");
    EXPECT_EQ(hud->leagueCountry[0]->spriteName(), "UI_flag_7");
    // The opponent's flag is drawn rather than fixed, so the expected name is built from the
    // number the mode manager holds.
    EXPECT_EQ(hud->leagueCountry[1]->spriteName(), "UI_flag_" + std::to_string(modes->enemyflagNum));
    for (const UISprite* bg : hud->leagueBg) {
        EXPECT_EQ(bg->spriteName().rfind("UI_zhanDou_deFen_di_", 0), 0u) << bg->spriteName();
        EXPECT_EQ(bg->spriteName().find("BM_"), std::string::npos) << bg->spriteName();
    }
    Step(30);
    EXPECT_GT(gm->gameTime, 0.5f) << "the clock runs";
    // Half a second of play is 0.75 clock seconds at the rate of 1.5, so 90 has fallen to just
    // over 89 and shows as 01:29.
    EXPECT_EQ(hud->leagueLabelTime->text(), "01:29");

    // The league mode's score reaches the panel through the shell.
    shell->SetTimeScore(2, 1);
    EXPECT_EQ(hud->leagueLabelScore[0]->text(), "2");
    EXPECT_EQ(hud->leagueLabelScore[1]->text(), "1");
}

TEST_F(GameMenuTest, TheFirstLeagueMatchWaitsForTheStepBoxWithTheClockStopped) {
    Boot(false);
    modes->tutorNum = 3;  // the tutorial's steps are done; its flag is set by the first decided match
    Enter();
    ASSERT_EQ(modes->type, E_ModeStateType::League);
    // With tutorNum at 3 the mode is already League, yet with the Tutor flag unset the box still
    // comes up and holds the clock until it is pressed.
    EXPECT_TRUE(Shown(hud->stepBox));
    EXPECT_EQ(hud->tutorStepLabel->text(), "All right! Let's try your first match now!");
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(gm->isTimeStop);
    EXPECT_TRUE(gm->tutorStepStart);
    Step(20);
    EXPECT_EQ(gm->gameTime, 0.f) << "no clock before the box is pressed";

    Press("BtnStepBox");
    EXPECT_FALSE(Shown(hud->stepBox));
    EXPECT_TRUE(HandShown());
    EXPECT_FALSE(gm->isTimeStop);
    EXPECT_FALSE(gm->tutorStepStart);
    Step(10);
    EXPECT_GT(gm->gameTime, 0.f);
}

TEST_F(GameMenuTest, TheStepBoxHasTheKeysWhileItWaitsAndTheirPressStartsPlay) {
    Boot(false);
    modes->tutorNum = 0;
    Enter();
    EXPECT_TRUE(shell->ScreenWantsInput()) << "the keys move the focus to the box, not the player";
    auto* button = hud->stepBox->GetComponent<UIButton>();
    ASSERT_NE(button, nullptr);
    Step(30);           // the screen is fully in
    button->OnClick();  // Return, Space or a controller's A on the focused box
    EXPECT_FALSE(hud->IsStepBoxShown());
    EXPECT_FALSE(gm->isPlayerTutorStop);
    EXPECT_FALSE(shell->ScreenWantsInput()) << "now the keys steer";
}

TEST_F(GameMenuTest, SavedValuesOutOfRangeShowSaneOnes) {
    AtlasRegistry atlases;
    LayOutGameAtlases(atlases);
    // The sprites look their names up in a registry local to this test, so the pointer is taken
    // back at the end, before the registry goes.
    UISprite::SetAtlases(&atlases);
    Boot(true);
    LocalDataManager::SetLocalData(LocalDataType::PlayerFlag, 977);
    LocalDataManager::SetLocalData(LocalDataType::PlayerName, std::string());
    Enter();
    EXPECT_EQ(hud->leagueCountry[0]->spriteName(), "UI_flag_0");
    EXPECT_EQ(hud->leagueLabelName[0]->text(), "Player");
    hud->ShowKey({0, 0, 100}, 9);  // more keys than the bar has
    EXPECT_TRUE(Shown(hud->keyArry[2])) << "the bar shows its three";
    UISprite::SetAtlases(nullptr);
}

// One guided step: `step` goes into tutorNum, and `actors` is the size actorList must have, the
// opponent joining in step 2.
struct TutorialCase {
    int step;
    const char* text;
    size_t actors;
    bool freedByTheBox;  // the step box lets the player move (the steal step waits for the opponent)
};

class GameMenuTutorialTest : public GameMenuTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(GameMenuTutorialTest, EachStepShowsItsTextAndHoldsThePlayerUntilTheBoxIsPressed) {
    const TutorialCase& c = GetParam();
    Boot(false);
    modes->tutorNum = c.step;
    Enter();
    ASSERT_EQ(modes->type, E_ModeStateType::Tutorial);
    EXPECT_FALSE(Shown(hud->leagueObj)) << "the tutorial shows no league panel";
    EXPECT_TRUE(Shown(hud->stepBox));
    EXPECT_EQ(hud->tutorStepLabel->text(), c.text);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(gm->isPlayerTutorStop);
    EXPECT_TRUE(gm->tutorStepStart);
    // This has to be an ASSERT, since the step 2 check below reads actorList[1] and needs the
    // second actor to exist.
    ASSERT_EQ(gm->actorList.size(), c.actors);
    if (c.step == 2) {
        const Vec3 p = gm->actorList[1]->transform()->position();
        EXPECT_NEAR(p.z, 30.f, 1.f) << "the opponent stands in front of the player";
    }
    Press("BtnStepBox");
    EXPECT_FALSE(gm->tutorStepStart);
    // Steps 0 and 1 free the player here; step 2 keeps isPlayerTutorStop true until the opponent
    // holds the ball.
    EXPECT_EQ(gm->isPlayerTutorStop, !c.freedByTheBox);
    EXPECT_TRUE(HandShown());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GameMenuTutorialTest,
    ::testing::Values(
        TutorialCase{0, "Welcome to the playground!\nPick up the ball and dunk to score.", 1, true},
        TutorialCase{1, "Pick up the ball and shoot to score.", 1, true},
        TutorialCase{2, "The opponent appeared!\nSteal the ball from the opponent and dunk to score.", 2,
                     false}));

TEST_F(GameMenuTest, TheStealStepLetsThePlayerGoOnceTheOpponentHasTheBall) {
    Boot(false);
    modes->tutorNum = 2;
    Enter();
    Press("BtnStepBox");
    ASSERT_TRUE(gm->isPlayerTutorStop);
    ASSERT_GE(gm->actorList.size(), 2u);
    // The ball is handed to the opponent directly instead of waiting for it to be picked up; one
    // frame is then enough for the new holder to be noticed.
    ball()->SetCatcher(gm->actorList[1]);
    Step();
    EXPECT_FALSE(gm->isPlayerTutorStop);
    EXPECT_TRUE(hud->isEnemyCatchBall);
}

struct ClockCase {
    float gameTime;
    bool suddenDeath;
    const char* text;
};

class GameMenuClockTest : public GameMenuTest, public ::testing::WithParamInterface<ClockCase> {};

// One and a half clock seconds per second of a 60 s match: the text turns at the shown second,
// the minute, at the end, and counts up with a "+" in sudden death.
TEST_P(GameMenuClockTest, TheClockShowsTheRemainingTime) {
    const ClockCase& c = GetParam();
    Boot(true);
    Enter();
    gm->isTimeStop = true;  // held where the case puts it
    modes->current->isDraw = c.suddenDeath;
    gm->gameTime = c.gameTime;
    Step();
    EXPECT_EQ(hud->leagueLabelTime->text(), c.text);
}

// At 19.4 s the clock has used 29.1 of its 90 seconds, leaving 60.9, shown as 01:00; at 20.1 s
// 59.85 are left and the minute turns to 00:59. Fractions are dropped, so 59.4 s, with 0.9 left,
// already reads 00:00. In sudden death 0.7 s gives 1.05, shown as +00:01.
INSTANTIATE_TEST_SUITE_P(Boundaries, GameMenuClockTest,
                         ::testing::Values(ClockCase{0.f, false, "01:30"}, ClockCase{0.6f, false, "01:29"},
                                           ClockCase{19.4f, false, "01:00"}, ClockCase{20.1f, false, "00:59"},
                                           ClockCase{59.4f, false, "00:00"}, ClockCase{60.f, false, "00:00"},
                                           ClockCase{0.f, true, "+00:00"}, ClockCase{0.7f, true, "+00:01"},
                                           ClockCase{40.f, true, "+01:00"}));

TEST_F(GameMenuTest, ADunkHidesThePanelAndTheHandUntilTheNextKickOff) {
    Boot(true);
    Enter();
    // The hand is not shown at a league kick-off, so it is brought up first; otherwise the check
    // that the dunk hides it would prove nothing.
    shell->StartShowHand();  // the player stood still a while
    ASSERT_TRUE(Shown(hud->leagueObj));
    ASSERT_TRUE(HandShown());
    // Only the action is raised, with no dunk played, so what hides here is the response to the
    // action itself.
    gm->OnEnterDunkAction.Invoke(Me());
    EXPECT_FALSE(Shown(hud->leagueObj));
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(hud->isShow);
    gm->ResetGame();  // the next kick-off: the panel comes back
    EXPECT_TRUE(Shown(hud->leagueObj));
    EXPECT_TRUE(hud->isShow);
}

TEST_F(GameMenuTest, TheHandFadesOutOverASecondOfPlayAndStaysAwayDuringADunk) {
    Boot(true);
    Enter();
    EXPECT_FALSE(HandShown()) << "a league match starts without the hand";
    shell->StartShowHand();
    ASSERT_TRUE(HandShown());
    shell->StartHideHand();
    // Half of the one-second fade should leave alpha near 0.5, and 0.6 allows some slack. The 40
    // frames that follow bring the total to 70, past the end.
    Step(30);
    EXPECT_TRUE(HandShown()) << "half way through the fade";
    EXPECT_LT(hud->handObj->alpha, 0.6f);
    Step(40);
    EXPECT_FALSE(HandShown()) << "gone after a second of play";
    shell->StartShowHand();
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(hud->handObj->alpha, 1.f);
    shell->HideHand();
    EXPECT_FALSE(HandShown());

    ball()->isDunk = true;  // over the dunk camera the hand stays away
    shell->StartShowHand();
    EXPECT_FALSE(HandShown());
}

TEST_F(GameMenuTest, TheThirdKeyFliesFromWhereItWasPickedUpWhileTheOthersWaitInTheirSlots) {
    Boot(true);
    Enter();
    const Vec3 pickup{60, 0, 120};
    // A count of three means the third key was just picked up: it starts at the pickup while the
    // first two go straight to their slots.
    hud->ShowKey(pickup, 3);
    Transform* bar = hud->keyTweener->transform();
    for (int k = 0; k < 2; ++k) {
        GameObject* key = hud->keyArry[static_cast<size_t>(k)];
        EXPECT_TRUE(Shown(key)) << k;
        EXPECT_EQ(key->transform()->parent(), bar) << k;
        EXPECT_EQ(key->transform()->localPosition(),
                  hud->keyBg[static_cast<size_t>(k)]->transform()->localPosition());
    }
    GameObject* flying = hud->keyArry[2];
    GameObject* slot = hud->keyBg[2];
    ASSERT_TRUE(Shown(flying));
    // While it flies the key hangs under keyRoot, outside the bar, so the bar's slide does not
    // carry it along.
    EXPECT_EQ(flying->transform()->parent(), hud->keyRoot);
    // The pickup is a point in the game world; arrowItem converts it so that it can be compared
    // with the key's local position under keyRoot.
    const Vec3 from = hud->arrowItem->ConvertObjToViewPos(pickup);
    EXPECT_NEAR((flying->transform()->localPosition() - from).Magnitude(), 0.f, 1.f)
        << "it starts at the pickup";

    auto* slide = dynamic_cast<TweenPosition*>(hud->keyTweener);
    ASSERT_NE(slide, nullptr);
    // World positions are compared because key and slot have different parents during the flight,
    // so their local positions do not share an origin.
    auto slotDistance = [&] {
        return (flying->transform()->position() - slot->transform()->position()).Magnitude();
    };
    const float start = slotDistance();
    Step(60);
    EXPECT_LT(slotDistance(), start * 0.2f) << "a second later it is nearly in its slot";
    EXPECT_NEAR((bar->localPosition() - slide->to).Magnitude(), 0.f, 1.f) << "with the bar in view";
    // 60 + 150 frames make 3.5 s since the pickup; by then the key has landed and belongs to the
    // bar, so it leaves with it.
    Step(150);  // past the 3 s the bar stays
    EXPECT_EQ(flying->transform()->parent(), bar);
    EXPECT_EQ(flying->transform()->localPosition(), slot->transform()->localPosition());
    Step(30);
    EXPECT_NEAR((bar->localPosition() - slide->from).Magnitude(), 0.f, 1.f)
        << "the bar has slid out with the keys";
}

}  // namespace
}  // namespace rr::test
