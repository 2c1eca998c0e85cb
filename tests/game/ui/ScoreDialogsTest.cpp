// The score cards and the yes / no prompts: what each outcome shows, that continue and leave run
// once, and what each prompt's yes does.
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/ui/UILabel.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/modes/ModeStateManager.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/dialogs/DialogScore1.h"
#include "game/ui/dialogs/DialogScoreInGame.h"

namespace rr::test {
namespace {

// Opens each card or prompt through the shell in the headless main scene and judges it from
// outside: by which named objects are active, by counters in the callbacks, by the shell's list of
// opened screens and by whether a dialog is left on the back-key stack. A test boots the shell,
// opens a dialog, lets it settle, taps a button by name and steps until the effect shows. Lookups
// start at the topmost dialog, so they must run while the dialog in question is still on top.
class ScoreDialogsTest : public ScreenTest {
protected:
    // The first frame makes the shell's menus and the other 30 give the start screen half a second
    // to come in. It just steps frames, so the loops below can call it again without rebuilding
    // the scene.
    void Boot() {
        Step();
        Step(30);
    }
    void Settle() { Step(30); }
    GameObject* Find(const std::string& name) const { return ScreenCheck::FindDeep(TopScreen(), name); }
    // An object under an inactive parent counts as not shown, and so does a name that is absent
    // from the top screen.
    bool Shown(const std::string& name) const {
        GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    // The name must exist on the top screen and carry a label; neither is checked here.
    std::string Text(const std::string& name) const { return Find(name)->GetComponent<UILabel>()->text(); }
    // The start screen is already in the list after boot, so finding it proves nothing. Callers
    // take this count first and wait for it to grow by one.
    int StartMenuEntries() const {
        int n = 0;
        for (const std::string& s : shell->opened) n += s == "StartNewMenu";
        return n;
    }
};

TEST_F(ScoreDialogsTest, TheFinalCardTellsTheOutcomeByWordAndLook) {
    struct Case {
        const char* what;
        bool isWin;
        int s0, s1;
        bool sudden;
        std::vector<std::string> shown, hidden;
    };
    // Bg0 stands for a draw, Bg1 for a decided match and Bg2 for one decided in sudden death,
    // where it replaces Bg1. A draw passes isWin as false yet must hide Loss as well as Win, so
    // the card has to compare the scores: 3:3 shows Bg0 alone.
    const std::vector<Case> cases = {
        {"won", true, 5, 2, false, {"Bg1", "Win"}, {"Bg0", "Bg2", "Loss"}},
        {"lost", false, 1, 4, false, {"Bg1", "Loss"}, {"Bg0", "Bg2", "Win"}},
        {"drawn", false, 3, 3, false, {"Bg0"}, {"Bg1", "Bg2", "Win", "Loss"}},
        {"won in sudden death", true, 4, 3, true, {"Bg2", "Win"}, {"Bg0", "Bg1", "Loss"}},
        {"lost in sudden death", false, 3, 4, true, {"Bg2", "Loss"}, {"Bg0", "Bg1", "Win"}},
    };
    Boot();
    for (const Case& c : cases) {
        shell->ShowDialogScore1(
            c.isWin, [] {}, c.s0, c.s1, c.sudden);
        ASSERT_EQ(TopScreen()->name(), "DialogScore1") << c.what;
        for (const std::string& n : c.shown) EXPECT_TRUE(Shown(n)) << c.what << ": " << n;
        for (const std::string& n : c.hidden) EXPECT_FALSE(Shown(n)) << c.what << ": " << n;
        EXPECT_EQ(Text("LabelScore0"), std::to_string(c.s0)) << c.what;
        EXPECT_EQ(Text("LabelScore1"), std::to_string(c.s1)) << c.what;
        EXPECT_TRUE(gm->isStopUpdateTime) << "the clock stands while the card is up";
        EXPECT_TRUE(TopScreen()->GetComponent<UIDialog>()->noBack);
        // Removed without pressing continue, so the loop never starts the way on to a result
        // screen. The step gives the scene a frame before the next card opens.
        GameObject::Destroy(TopScreen());
        Step();
    }
}

TEST_F(ScoreDialogsTest, ADrawCardGoesOnBySuddenDeathOnceWhetherTappedOrAfterTwoSeconds) {
    for (bool tap : {false, true}) {
        Boot();
        int ran = 0;
        // Taken before the card opens, because the card itself adds one entry. The check for one
        // more entry at the end therefore leaves no room for a second screen.
        const size_t openedBefore = shell->opened.size();
        shell->ShowDialogScore1(
            false, [&] { ++ran; }, 2, 2, false);
        Settle();
        if (tap) {
            Press("BtnContinue");
            // Calls the action directly, since the card is still closing three frames after the
            // tap. The callback must not run a second time.
            TopScreen()->GetComponent<UIDialog>()->CloseAction();  // a second tap while it closes
        } else {
            // Slow motion left on: the card still stands two seconds of real time, not ten.
            Time::timeScale = 0.2f;
            // Settle's 30 frames count too: 30 + 30 makes 60 frames, one second at 60 a second.
            Step(30);  // 1 s in
            EXPECT_EQ(ran, 0) << "it stands for two seconds";
            // The wait may last until 2.5 s after opening. That covers a timer on real time, while
            // one slowed by the 0.2 scale would need ten seconds and fail here.
            ASSERT_TRUE(StepUntil([&] { return shell->IsTransitioning(); }, 1.5f));
            Time::timeScale = 1.f;
        }
        ASSERT_TRUE(StepUntil([&] { return ran > 0; }, 5.f));
        ASSERT_TRUE(StepUntil([&] { return !shell->IsTransitioning(); }, 5.f));
        // 180 frames are three seconds. If the tap had left the card's timer running, it would
        // fire in this stretch and raise the count to 2.
        Step(180);  // past the card's own two seconds
        EXPECT_EQ(ran, 1) << (tap ? "tapped" : "timed out");
        EXPECT_FALSE(gm->isStopUpdateTime) << "the clock runs again for sudden death";
        EXPECT_EQ(shell->opened.size(), openedBefore + 1) << "a draw opens no result screen";
        EXPECT_FALSE(BackKeyManager::Instance().isHasDialog());
    }
}

TEST_F(ScoreDialogsTest, AFinishedMatchHandsOverToItsResultScreenOrBackToTheStartScreen) {
    struct Case {
        bool isWin;
        const char* next;  // the first screen that applies on a fresh save
    };
    for (const Case& c : {Case{true, "DialogOpenBoxNew"}, Case{false, "DialogResultEasy"}}) {
        Boot();
        // The level's video offers already owned and no key picked up: a win goes to the chest.
        LocalDataManager::SetLocalData(LocalDataType::TaskLevel, 1);
        // Zero means the level offers nothing, so no flag is written. Writing false marks the item
        // as owned, which takes the offer out of the way of the chest.
        if (int role = CsvUtils::GetLevelVideoRole(0))
            LocalDataManager::SetInventoryFlag(E_InventoryType::Role, role, false);
        if (int ball = CsvUtils::GetLevelVideoBall(0))
            LocalDataManager::SetInventoryFlag(E_InventoryType::Ball, ball, false);
        gm->isGetKey = false;
        const int entries = StartMenuEntries();
        shell->ShowDialogScore1(
            c.isWin, [] {}, c.isWin ? 3 : 1, c.isWin ? 1 : 3, false);
        Settle();
        Press("BtnContinue");
        const std::string path = std::string("UI/Dialog/") + c.next;
        // The registered templates decide which ending is expected, so the test holds whether or
        // not this build has the result screen.
        if (Resources::Has(path)) {
            ASSERT_TRUE(StepUntil([&] { return shell->opened.back() == c.next; }, 5.f)) << c.next;
        } else {
            // That screen is not part of the game: the curtain takes the player home.
            ASSERT_TRUE(StepUntil([&] { return StartMenuEntries() == entries + 1; }, 5.f)) << c.next;
            EXPECT_EQ(shell->activeMenu, shell->GetMenu(E_MenuType::StartNewMenu));
        }
        EXPECT_FALSE(gm->isStopUpdateTime);
        // The result is ignored on purpose: this just lets the transition finish before the next
        // pass opens its card.
        StepUntil([&] { return !shell->IsTransitioning(); }, 5.f);
    }
}

TEST_F(ScoreDialogsTest, ThePointCardShowsTheScoreTheClockAndWhoScored) {
    struct Case {
        E_TeamType scorer;
        const char *shown, *hidden;
    };
    Boot();
    for (const Case& c :
         {Case{E_TeamType::Player, "ScBg", "LossBg"}, Case{E_TeamType::Enmey, "LossBg", "ScBg"}}) {
        // Set before the card opens, as the card takes the scorer from here. Both passes show 2:1,
        // so the change from ScBg to LossBg can come from this value alone and not from the score.
        gm->lastWinTeamType = c.scorer;
        shell->ShowDialogScoreInGame([] {}, 2, 1);
        EXPECT_EQ(TopScreen()->name(), "DialogScoreInGame");
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_FALSE(Shown(c.hidden));
        EXPECT_EQ(Text("LabelScore0"), "2");
        EXPECT_EQ(Text("LabelScore1"), "1");
        // No frame runs between opening the card and this check, so the clock cannot move on
        // between the two readings.
        EXPECT_EQ(Text("LabelTime"), ModeStateManager::Instance->GetTime());
        EXPECT_TRUE(Shown("BtnBack"));
        EXPECT_TRUE(TopScreen()->GetComponent<UIDialog>()->noBack) << "the back key cannot skip a point card";
        GameObject::Destroy(TopScreen());
        Step();
    }
}

TEST_F(ScoreDialogsTest, ThePointCardsContinueRunsTheNextPointOnce) {
    Boot();
    int ran = 0;
    shell->ShowDialogScoreInGame([&] { ++ran; }, 1, 0);
    Settle();
    // Kept because the calls below are meant for this card, whatever is topmost once it starts
    // closing.
    GameObject* card = TopScreen();
    Press("BtnContinue");
    card->GetComponent<DialogScoreInGame>()->CloseAction();  // tapped again
    card->GetComponent<DialogScoreInGame>()->BackAction();   // or leave, meanwhile
    ASSERT_TRUE(StepUntil([&] { return ran > 0; }, 5.f));
    ASSERT_TRUE(StepUntil([&] { return !BackKeyManager::Instance().isHasDialog(); }, 5.f));
    Step(60);
    EXPECT_EQ(ran, 1);
    // The leave request came while the card was closing, so it must not have opened the quit
    // prompt.
    EXPECT_NE(shell->opened.back(), "DialogQuitGame");
}

TEST_F(ScoreDialogsTest, LeavingFromThePointCardAsksFirstThenGoesHome) {
    Boot();
    int ran = 0;
    shell->ShowDialogScoreInGame([&] { ++ran; }, 0, 1);
    Settle();
    // Kept to show after the "no" that the same card is on top again, not a new one like it.
    GameObject* card = TopScreen();
    Press("BtnBack");
    ASSERT_EQ(TopScreen()->name(), "DialogQuitGame");
    Settle();
    Press("BtnNo");
    Settle();
    ASSERT_EQ(TopScreen(), card) << "no keeps the match going";
    const int entries = StartMenuEntries();
    Press("BtnBack");
    Settle();
    Press("BtnYes");
    ASSERT_TRUE(StepUntil([&] { return StartMenuEntries() == entries + 1; }, 5.f));
    // A time-out is not checked here; the next line reports it.
    StepUntil([&] { return !BackKeyManager::Instance().isHasDialog(); }, 2.f);
    EXPECT_FALSE(BackKeyManager::Instance().isHasDialog()) << "the card closed on the way home";
    EXPECT_EQ(ran, 0) << "no next point after leaving";
}

TEST_F(ScoreDialogsTest, EachPromptsYesDoesWhatItsTypeAsks) {
    struct Case {
        const char* what;
        // The counter is passed as a pointer so that one signature fits all the prompts; quitting
        // the match is the one case that uses it.
        std::function<void(ShellManager*, int*)> open;
        bool rates, quits, acts;
    };
    // Exit stands last: the cases before it expect no quit request, and nothing in the loop takes
    // one back.
    const std::vector<Case> cases = {
        {"rate", [](ShellManager* s, int*) { s->ShowDialogRate(); }, true, false, false},
        {"plain query (a rating prompt)", [](ShellManager* s, int*) { s->ShowDialogQuery(); }, true, false,
         false},
        {"quit the match", [](ShellManager* s, int* n) { s->ShowDialogQuitGame([n] { ++*n; }); }, false,
         false, true},
        {"exit", [](ShellManager* s, int*) { s->ShowDialogExit(); }, false, true, false},
    };
    Boot();
    for (const Case& c : cases) {
        // The rating cases leave this flag true, and the quit and exit cases expect it to be
        // false, so it is reset for each prompt.
        LocalDataManager::SetLocalData(LocalDataType::Rate, false);
        int acted = 0;
        c.open(shell, &acted);
        Settle();
        Press("BtnYes");
        Settle();
        EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Rate, false), c.rates) << c.what;
        EXPECT_EQ(Input::quitRequested(), c.quits) << c.what;
        EXPECT_EQ(acted, c.acts ? 1 : 0) << c.what;
        EXPECT_FALSE(BackKeyManager::Instance().isHasDialog()) << c.what;
    }
}

TEST_F(ScoreDialogsTest, APromptsNoAndTheBackKeyOnlyClose) {
    Boot();
    for (bool byKey : {false, true}) {
        int acted = 0;
        shell->ShowDialogQuitGame([&] { ++acted; });
        Settle();
        if (byKey) {
            input->Key(input->frame() + 1, Key::Escape, 1);
            Step(3);
        } else {
            Press("BtnNo");
        }
        Settle();
        EXPECT_FALSE(BackKeyManager::Instance().isHasDialog());
        EXPECT_EQ(acted, 0);
        EXPECT_FALSE(LocalDataManager::GetLocalData(LocalDataType::Rate, false));
    }
}

TEST_F(ScoreDialogsTest, TheWayOnAfterAWinSurvivesADamagedCourtLadderStep) {
    Boot();
    // A step below zero, as a broken save could hold. The test asks just that ShowProgress gets
    // past it without throwing, not which screen follows.
    LocalDataManager::SetLocalData(LocalDataType::sceneLoopNum, -3);
    EXPECT_NO_THROW(shell->ShowProgress());
}

}  // namespace
}  // namespace rr::test
