// The reward dialogs after a match: the road chest, the chest grid, the video reward of a
// character or ball, and the money received. Played through their buttons, with a scripted host
// that has a video ready (or not) and reports it watched when told to.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/bot/ScreenBot.h"
#include "game/data/GlobalCsv.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/dialogs/CardItem.h"
#include "game/ui/dialogs/DialogAdRewardNew.h"
#include "game/ui/dialogs/DialogGetMoney.h"
#include "game/ui/dialogs/DialogOpenBoxNew.h"
#include "game/ui/dialogs/DialogOpenCard.h"

namespace rr::test {
namespace {

// Drives each dialog the way a player does: a test sets up the saved data, opens a dialog through
// the shell, fetches it as the top screen and presses its buttons by name. Pressing the video
// button asks the scripted host; the reward is due only once Watch() fires the host's closed
// callback. Results are read back from three places: the saved data, the shell's log of opened
// screens and the host's record of calls. The base SetUp has to run first, since the scene and
// shell used here come from it. Several suites are parameterised, so one body runs over a table of
// cases.
class RewardDialogTest : public ScreenTest {
protected:
    static constexpr const char* kResult = "UI/Dialog/DialogResultProgressNew";
    void SetUp() override {
        ScreenTest::SetUp();
        if (!AnimationSystem::Of(scene.get())) scene->Own<AnimationSystem>();
        auto h = std::make_unique<ScriptedHost>();
        // The raw pointer is taken before the move, which leaves `h` empty. From then on the
        // installed Host owns the object and `host` only borrows it.
        host = h.get();
        Host::Install(std::move(h));
        SetVideoReady(true);
        Platform::Instance();
        // What the road chest leads to may not be built yet: a stand-in, so that its opening shows.
        standIn_ = !Resources::Has(kResult);
        // Registered only when nothing else provides the screen, and remembered in `standIn_`, so
        // that TearDown removes just what was added here and leaves a real registration alone.
        if (standIn_)
            Resources::Register(
                kResult, [](Transform* p) { return GameObject::Create("DialogResultProgressNew", p); });
        Step();  // the shell and the match manager start
    }
    void TearDown() override {
        ScreenTest::TearDown();
        if (standIn_) Resources::Unregister(kResult);
    }
    // May be changed in the middle of a test: what counts is the answer at the moment the dialog
    // asks. The loss test uses this to withdraw the video after it has been offered.
    void SetVideoReady(bool ready) { host->SetIntAnswer("internalIsVideoAdsReady", ready ? 1 : 0); }
    // The host reports the video closed, as a real host does after the player watched it.
    void Watch() {
        // A failed ASSERT leaves only this helper. The calling test carries on, with the failure
        // recorded.
        ASSERT_TRUE(host->Fire("VideoAdsClosedCallBack", "test"));
        Step(2);
    }
    // Null both when there is no top screen and when the top screen is not a D, so the same call
    // fetches a dialog and waits for it to be gone.
    template <typename D>
    D* Top() const {
        GameObject* top = TopScreen();
        return top ? top->GetComponent<D>() : nullptr;
    }
    // Looks at the top screen alone: a button on a dialog that another one covers does not count.
    bool Pressable(const std::string& name) const { return FindPressable(TopScreen(), name).obj != nullptr; }
    ::testing::AssertionResult WaitFor(const std::string& name, float seconds = 6.f) {
        // Steps the game until the button can be pressed or the time is up. After a time-out the
        // lookup runs once more for its reason, so the failure message tells why the button could
        // not be pressed.
        if (StepUntil([&] { return Pressable(name); }, seconds)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << FindPressable(TopScreen(), name).why;
    }
    // Searches the whole log, not what is open now: a screen that has closed again still counts,
    // until a test clears the log.
    bool Opened(const std::string& name) const {
        for (const auto& o : shell->opened)
            if (o == name) return true;
        return false;
    }
    // Each comparison adds 0 or 1. Used where a screen must be opened exactly once, which Opened()
    // cannot tell.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& o : shell->opened) n += o == name;
        return n;
    }
    // Keeps the order of logging and turns each matching record into "key=value". The size check
    // comes before the indexing, so records with other argument counts are passed over.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : host->records())
            if (r.method == "flurryLogEventMap" && r.args.size() == 3 &&
                r.args[0].text == FlurryTitle::AD_NEW)
                out.push_back(r.args[1].text + "=" + r.args[2].text);
        return out;
    }
    static int Money() { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); }
    static std::string Text(const Handle<UILabel>& l) { return l.Get() ? l.Get()->text() : "<none>"; }

    ScriptedHost* host = nullptr;

private:
    bool standIn_ = false;
};

// --- the road chest ------------------------------------------------------------------------------

struct RoadCase {
    // The bar starts one step before `progress` and ends on it: 4 of 5 runs from 3/5 = 60% to 4/5
    // = 80%. The reward is offered only when both numbers are equal, as in 5 of 5.
    int progress, maxNum;
    const char* from;  // where the bar starts
    const char* to;    // and where it ends
    bool offer;        // the reward is offered for a video
};

class RoadChestTest : public RewardDialogTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadChestTest, TheBarFillsToTheStepWonAndOnlyACompleteRoadOffersItsReward) {
    const RoadCase c = GetParam();
    shell->ShowDialogOpenBoxNew(0, c.progress, c.maxNum);
    auto* box = Top<DialogOpenBoxNew>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text(box->labelProgress), c.from);
    // A complete road starts the next one at once, whatever the player does here.
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::sceneLoopNum, 0), c.offer ? 1 : 0);
    // Waiting for the button also waits for the bar: the label is compared with `to` only after it
    // appears. Which button comes depends on whether the road is complete.
    ASSERT_TRUE(WaitFor(c.offer ? "BtnAd" : "BtnProgress"));
    EXPECT_EQ(Text(box->labelProgress), c.to);
    EXPECT_EQ(Pressable("BtnAd"), c.offer);
    // An incomplete road has no offer, so there is no decline button to look for.
    if (!c.offer) return;
    EXPECT_FALSE(Pressable("BtnNo")) << "the decline waits a moment";
    EXPECT_TRUE(WaitFor("BtnNo", 3.5f));
}

INSTANTIATE_TEST_SUITE_P(Road, RoadChestTest,
                         ::testing::Values(RoadCase{4, 5, "60%", "80%", false},
                                           RoadCase{5, 5, "80%", "100%", true},
                                           RoadCase{1, 4, "0%", "25%", false}));

TEST_F(RewardDialogTest, RoadDiamondsArePaidOnceAndCountUpOnTheDialogsCounter) {
    LocalDataManager::SetLocalData(LocalDataType::Money, 500);
    // The match manager holds a money figure of its own beside the saved one. Both start at 500 so
    // that the checks below show them rising by the same amount.
    gm->leagueMoney = 500;
    shell->ShowDialogOpenBoxNew(0, 5, 5);
    auto* box = Top<DialogOpenBoxNew>();
    ASSERT_TRUE(WaitFor("BtnAd"));
    EXPECT_EQ(Text(box->labelButton), "GET DIAMONDS");
    Press("BtnAd");
    EXPECT_EQ(Money(), 500) << "nothing before the video is watched";
    Watch();
    const int dia = GlobalCsv::Get().diaProgress;
    EXPECT_EQ(Money(), 500 + dia);
    Watch();  // the host repeats itself: nothing more
    EXPECT_EQ(Money(), 500 + dia);
    EXPECT_EQ(gm->leagueMoney, 500 + dia);
    const std::string figure = std::to_string(500 + dia);
    // The saved money changes at once, but the label counts up to it over several frames, hence
    // the wait here and none for Money().
    EXPECT_TRUE(StepUntil([&] { return Text(box->labelMoney) == figure; }, 4.f)) << Text(box->labelMoney);
    EXPECT_FALSE(Pressable("BtnAd"));
    Press("BtnContinue");
    EXPECT_TRUE(Opened("DialogResultProgressNew"));
    // Uses `box` right after the press, while the dialog is still closing. Stepping the game long
    // enough in between would let it be destroyed and leave the pointer dangling.
    box->CloseAction();  // closing again while it goes leads on only once
    EXPECT_EQ(Count("DialogResultProgressNew"), 1);
    // Compared as a whole, in order: one pair for the offer shown and one for the success,
    // although the host reported the video twice.
    EXPECT_EQ(Events(), (std::vector<std::string>{"videoAdsScene=show", "videoAdsSum=show",
                                                  "videoAdsScene=success", "videoAdsSum=success"}));
}

TEST_F(RewardDialogTest, RoadCourtBecomesOwnedSelectedAndNew) {
    // With id 3 the road's reward is a court, where id 0 in the test above pays diamonds.
    shell->ShowDialogOpenBoxNew(3, 8, 8);
    ASSERT_TRUE(WaitFor("BtnAd"));
    Press("BtnAd");
    Watch();
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(E_InventoryType::Scene, 3));
    EXPECT_EQ(LocalDataManager::GetInventoryId(E_InventoryType::Scene), 3);
    // The road leaves the new mark on its court, unlike the video prize in PrizeTest, which is
    // selected without one.
    EXPECT_TRUE(LocalDataManager::IsNewInventory(E_InventoryType::Scene, 3));
    EXPECT_TRUE(Pressable("BtnContinue"));
}

TEST_F(RewardDialogTest, RoadWithoutAVideoToastsAndClosesWithoutTheReward) {
    SetVideoReady(false);
    LocalDataManager::SetLocalData(LocalDataType::Money, 40);
    shell->ShowDialogOpenBoxNew(0, 5, 5);
    // The offer appears even with no video ready. The lack of one shows only when the button is
    // pressed.
    ASSERT_TRUE(WaitFor("BtnAd"));
    Press("BtnAd");
    const ScriptedHost::Record* toast = host->Last("showToastLong");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->args.at(0).text, "NO INTERNET CONNECTION");
    EXPECT_TRUE(Opened("DialogResultProgressNew"));
    // The next screen is opened first and the closing dialog goes a little later, so its end has
    // to be waited for.
    EXPECT_TRUE(StepUntil([&] { return Top<DialogOpenBoxNew>() == nullptr; }, 2.f));
    EXPECT_EQ(Money(), 40);
}

TEST_F(RewardDialogTest, TheRoadIgnoresTheBackKeyWhileItsBarAnimates) {
    shell->ShowDialogOpenBoxNew(0, 2, 5);
    Step(20);
    BackKeyManager::Instance().ProcessPopups();
    // Two frames in which a close wrongly started by the back key would show up in the log.
    Step(2);
    EXPECT_FALSE(Opened("DialogResultProgressNew"));
    // This button marks the end of the animation. From here the same back key press does lead on.
    ASSERT_TRUE(WaitFor("BtnProgress"));
    BackKeyManager::Instance().ProcessPopups();
    EXPECT_TRUE(Opened("DialogResultProgressNew"));
}

TEST_F(RewardDialogTest, RoadFiguresOutOfRangeFallBackToSaneOnes) {
    // A damaged save: no steps on the road, negative progress, a court that does not exist.
    shell->ShowDialogOpenBoxNew(77, -3, 0);
    auto* box = Top<DialogOpenBoxNew>();
    ASSERT_NE(box, nullptr);
    // Court 77 becomes 0 and a road of 0 steps becomes 1, so the percentage has a divisor.
    // Progress -3 then shows as 0%, and the button waited for is the plain one, not the offer.
    EXPECT_EQ(box->id, 0);
    EXPECT_EQ(box->maxNum, 1);
    ASSERT_TRUE(WaitFor("BtnProgress"));
    EXPECT_EQ(Text(box->labelProgress), "0%");
}

// --- a video that comes too late -----------------------------------------------------------------

struct LateCase {
    // Names the case in failure messages, and "grid" also selects the extra taps in the test body.
    const char* what;
    std::function<void(ShellManager*)> open;
    const char* leave;  // the button that leaves the dialog while the video plays
};

class LateVideoTest : public RewardDialogTest, public ::testing::WithParamInterface<LateCase> {};

// The order matters: ask for the video, leave the dialog, wait until it is destroyed, and only
// then report the video. The report thus arrives when its dialog no longer exists.
TEST_P(LateVideoTest, AVideoReportedAfterTheDialogClosedPaysNothing) {
    const LateCase c = GetParam();
    LocalDataManager::SetLocalData(LocalDataType::CardShow, 3);
    LocalDataManager::SetLocalData(LocalDataType::Money, 10);
    c.open(shell);
    GameObject* dialog = TopScreen();
    // The grid offers a video only after its three picks are used up.
    if (std::string(c.what) == "grid")
        for (int i = 0; i < 3; ++i) Press("BtnChest" + std::to_string(i));
    ASSERT_TRUE(WaitFor("BtnAd")) << c.what;
    Press("BtnAd");
    ASSERT_TRUE(WaitFor(c.leave, 4.f)) << c.what;
    Press(c.leave, dialog);
    // Taken after leaving, not at the start: the grid's three picks have already paid by now, and
    // only what the late report adds would be wrong.
    const int money = Money();
    const int role = LocalDataManager::GetInventoryId(E_InventoryType::Role);
    ASSERT_TRUE(StepUntil([&] { return !ObjectHandle(dialog).Get(); }, 2.f)) << c.what;
    Watch();
    EXPECT_EQ(Money(), money) << c.what;
    EXPECT_EQ(LocalDataManager::GetInventoryId(E_InventoryType::Role), role) << c.what;
    // Ball 5 is the prize of the "ball" case. In the other two cases it is simply never offered.
    EXPECT_FALSE(LocalDataManager::IsHaveInventory(E_InventoryType::Ball, 5)) << c.what;
}

// The road case has to be complete, 5 of 5, since a shorter road would have no video to leave.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, LateVideoTest,
    ::testing::Values(LateCase{"road", [](ShellManager* s) { s->ShowDialogOpenBoxNew(0, 5, 5); }, "BtnNo"},
                      LateCase{"ball", [](ShellManager* s) { s->ShowDialogAdRewardNew(5, 1); }, "BtnClose"},
                      LateCase{"grid", [](ShellManager* s) { s->ShowDialogOpenCard(true); }, "BtnContinue"}));

// --- the chest grid ------------------------------------------------------------------------------

class ChestGridTest : public RewardDialogTest {
protected:
    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value. A
    // caller gets null if the grid did not open. The 30 frames let the opening play before the
    // first tap.
    DialogOpenCard* OpenGrid(bool win = true) {
        shell->ShowDialogOpenCard(win);
        auto* grid = Top<DialogOpenCard>();
        EXPECT_NE(grid, nullptr);
        Step(30);
        return grid;
    }
    // Opens chest `i` and waits for its reveal; what it paid, as "role N" or "dia N".
    std::string Pick(DialogOpenCard* grid, int i) {
        // The item is read at the tapped chest's own index after 70 frames, by when the reveal has
        // filled it in. Callers compare the returned text with the prize they expect.
        Press("BtnChest" + std::to_string(i));
        Step(70);
        CardItem* item = grid->itemArry[static_cast<size_t>(i)].Get();
        return item ? (item->type == 1 ? "role " : "dia ") + std::to_string(item->id) : "none";
    }
};

struct GridCase {
    int cardShow;
    // With {2, 4, 9, 10}, role 10 must not come in the first three picks, so at least one video is
    // needed to reach it. A range of 1 to 9 accepts any pick.
    int firstPick, lastPick;  // the grand prize comes with one of these picks (1-based)
    int role;                 // the grand prize, -1 for diamonds
};

class ScriptedGridTest : public ChestGridTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ScriptedGridTest, TheGrandPrizeComesWithItsScriptedPickWhicheverChestsAreTapped) {
    const GridCase c = GetParam();
    LocalDataManager::SetLocalData(LocalDataType::CardShow, c.cardShow);
    // Starts at a value other than 0, so that the reset checked at the end can be seen. That check
    // reads with a default of -1, so a value that was never saved would fail too.
    LocalDataManager::SetLocalData(LocalDataType::CardNum, 3);
    DialogOpenCard* grid = OpenGrid();
    const int grand = GlobalCsv::Get().diaChest.at(2);
    const std::string prize = c.role > 0 ? "role " + std::to_string(c.role) : "dia " + std::to_string(grand);
    // Tapped back to front, so that a chest's own place would give it away.
    int pick = 0, at = 0;
    for (int i = DialogOpenCard::kChests - 1; i >= 0; --i) {
        // A closed chest that cannot be pressed means the picks have run out. With three picks per
        // round this happens before picks 4 and 7, which are chests 5 and 2 in this order.
        if (!Pressable("BtnChest" + std::to_string(i))) {
            ASSERT_TRUE(WaitFor("BtnAd"));
            Press("BtnAd");
            Watch();
        }
        ++pick;
        // `at` stays 0 if the prize never comes, and the lower bound below then fails, since
        // `firstPick` is at least 1.
        if (Pick(grid, i) == prize) at = pick;
    }
    EXPECT_GE(at, c.firstPick);
    EXPECT_LE(at, c.lastPick);
    if (c.role > 0) {
        EXPECT_TRUE(LocalDataManager::IsHaveInventory(E_InventoryType::Role, c.role));
        EXPECT_EQ(Text(grid->labelInfo), "GET A NEW ROLE!");
    }
    // Two videos were watched within this grid, yet the counter of grids rises by one.
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::CardShow, 0), c.cardShow + 1) << "once per grid";
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::CardNum, -1), 0);
    EXPECT_FALSE(Pressable("BtnAd")) << "nine chests: no more to offer";
    EXPECT_TRUE(Pressable("BtnContinue"));
}

INSTANTIATE_TEST_SUITE_P(Grids, ScriptedGridTest,
                         ::testing::Values(GridCase{1, 1, 3, 9}, GridCase{2, 4, 9, 10},
                                           GridCase{3, 1, 9, -1}));

TEST_F(ChestGridTest, FromTheThirdGridEachChestKeepsItsOwnRewardAndAnOwnedPrizeBecomesDiamonds) {
    LocalDataManager::SetLocalData(LocalDataType::CardShow, 4);
    const int prize = CsvUtils::GetRoleByCardShow(4);
    // Guards the set-up: without a role as the prize of this grid, there would be nothing owned to
    // turn into diamonds.
    ASSERT_GT(prize, 0);
    LocalDataManager::SetInventoryFlag(E_InventoryType::Role, prize, false);  // already owned
    DialogOpenCard* grid = OpenGrid();
    EXPECT_FALSE(grid->roleTex.Get()->gameObject()->activeSelf());
    EXPECT_EQ(Text(grid->labelCardMoney), std::to_string(GlobalCsv::Get().diaChest.at(2)));
    EXPECT_FALSE(grid->isSp);
    // Tapped out of order on purpose: rewards handed out by pick number instead of by place would
    // give chest 4 the first figure, not its own.
    for (int i : {4, 0, 8}) {
        const std::string dealt = "dia " + std::to_string(grid->rewardNum[static_cast<size_t>(i)]);
        EXPECT_EQ(Pick(grid, i), dealt) << "chest " << i;
    }
}

TEST_F(ChestGridTest, TheCoinsEndWithTheCounterAtTheNewFigureAndEachPickIsPaidOnce) {
    LocalDataManager::SetLocalData(LocalDataType::CardShow, 3);
    LocalDataManager::SetLocalData(LocalDataType::Money, 300);
    gm->leagueRewardNum = 60;
    DialogOpenCard* grid = OpenGrid();
    // 300 saved less the 60 won in the match gives 240. The label therefore ends at 240 + a + b
    // while the saved money ends at 300 + a + b.
    EXPECT_EQ(Text(grid->labelMoney), "240") << "the match's reward is counted up by the result screen";
    // Both figures are read before any tap, as what the chests were dealt, and are then compared
    // with what is paid.
    const int a = grid->rewardNum[2], b = grid->rewardNum[6];
    Press("BtnChest2");
    EXPECT_FALSE(Pressable("BtnChest2"));
    grid->itemArry[2].Get()->ClickAction();  // a second tap on an opened chest
    EXPECT_EQ(Money(), 300 + a) << "paid at the tap, once";
    Press("BtnChest6");
    EXPECT_EQ(Money(), 300 + a + b);
    const std::string figure = std::to_string(240 + a + b);
    EXPECT_TRUE(StepUntil([&] { return Text(grid->labelMoney) == figure; }, 5.f)) << Text(grid->labelMoney);
    // Two picks counted although chest 2 was tapped twice, which leaves 3 - 2 = 1 to choose.
    EXPECT_EQ(grid->showNum, 2);
    EXPECT_EQ(Text(grid->labelChoose), "CHOOSE 1 CHESTS");
}

TEST_F(ChestGridTest, WithoutAVideoTheContinueIsOfferedAloneAndAWinLeadsToTheRoadChest) {
    // Set before the picks are used up, so the offer never appears. Withdrawing the video later
    // leads to a different path, the one in the loss test.
    SetVideoReady(false);
    LocalDataManager::SetLocalData(LocalDataType::CardShow, 3);
    DialogOpenCard* grid = OpenGrid();
    BackKeyManager::Instance().ProcessPopups();  // picks left: the back key throws none away
    Step(2);
    EXPECT_EQ(Top<DialogOpenCard>(), grid);
    for (int i = 0; i < 3; ++i) Press("BtnChest" + std::to_string(i));
    EXPECT_FALSE(Pressable("BtnChest3")) << "three picks";
    EXPECT_FALSE(Pressable("BtnAd"));
    ASSERT_TRUE(Pressable("BtnContinue"));
    // Alone, the button takes the high place; below a video offer it sits at `kContinueLow`, as
    // the next test checks.
    EXPECT_FLOAT_EQ(grid->buttonContinue.Get()->transform()->localPosition().y,
                    DialogOpenCard::kContinueHigh);
    Press("BtnContinue");
    EXPECT_TRUE(Opened("DialogOpenBoxNew"));
}

TEST_F(ChestGridTest, AWatchedVideoGivesThreeMorePicks) {
    LocalDataManager::SetLocalData(LocalDataType::CardShow, 3);
    DialogOpenCard* grid = OpenGrid();
    for (int i = 0; i < 3; ++i) Press("BtnChest" + std::to_string(i));
    ASSERT_TRUE(Pressable("BtnAd"));
    EXPECT_FALSE(Pressable("BtnContinue")) << "the continue waits a moment under the offer";
    ASSERT_TRUE(WaitFor("BtnContinue", 3.5f));
    EXPECT_FLOAT_EQ(grid->buttonContinue.Get()->transform()->localPosition().y, DialogOpenCard::kContinueLow);
    Press("BtnAd");
    Watch();
    Watch();  // reported twice: still three, not six
    // 3 picks at the start and 3 for the video make 6 in all; 3 are spent, so the label asks for 3
    // more.
    EXPECT_EQ(grid->showAllNum, 6);
    EXPECT_EQ(Text(grid->labelChoose), "CHOOSE 3 CHESTS");
    EXPECT_TRUE(Pressable("BtnChest5"));
    // The button is taken away again while there are picks left to use.
    EXPECT_FALSE(Pressable("BtnContinue"));
}

TEST_F(ChestGridTest, AfterALossTheGridGoesBackToTheStartThroughTheCurtain) {
    LocalDataManager::SetLocalData(LocalDataType::CardShow, 3);
    OpenGrid(/*win=*/false);
    for (int i = 0; i < 3; ++i) Press("BtnChest" + std::to_string(i));
    // Only now, with the offer already on screen, so that pressing it meets a missing video.
    SetVideoReady(false);
    Press("BtnAd");  // no video after all: the continue takes its place
    Press("BtnContinue");
    EXPECT_TRUE(shell->IsTransitioning());
    // (The start screen clears the end-of-match flag as it enters: look for its entry instead.)
    ASSERT_TRUE(StepUntil([&] { return shell->opened.back() == "StartNewMenu"; }, 4.f));
    EXPECT_TRUE(StepUntil([&] { return Top<DialogOpenCard>() == nullptr; }, 2.f));
    EXPECT_FALSE(Opened("DialogOpenBoxNew"));
}

// --- the video reward of a character or ball -------------------------------------------------------

struct PrizeCase {
    // Type 1 is a ball and type 0 a role; `index` is the item's number within that kind.
    int index, type;
    const char* title;
    const char* message;
};

class PrizeTest : public RewardDialogTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(PrizeTest, AWatchedVideoSelectsThePrizeWithoutTheNewMarkAndTheCloseLeadsToTheRoadChest) {
    const PrizeCase c = GetParam();
    const auto kind = c.type == 1 ? E_InventoryType::Ball : E_InventoryType::Role;
    shell->ShowDialogAdRewardNew(c.index, c.type);
    auto* prize = Top<DialogAdRewardNew>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(Text(prize->labelName), c.title);
    ASSERT_TRUE(WaitFor("BtnAd"));
    Press("BtnAd");
    Watch();
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(kind, c.index));
    EXPECT_EQ(LocalDataManager::GetInventoryId(kind), c.index);
    EXPECT_FALSE(LocalDataManager::IsNewInventory(kind, c.index));
    // A role also goes to the match manager as the player's skin. A ball has no such second place
    // to check.
    if (c.type == 0) {
        EXPECT_EQ(gm->skinIdPlayer, c.index);
    }
    EXPECT_EQ(Text(prize->labelName), "CONGRATULATIONS");
    EXPECT_EQ(prize->labelGet.Get()->GetComponentInChildren<UILabel>()->text(), c.message);
    Press("BtnContinue");
    EXPECT_TRUE(Opened("DialogOpenBoxNew"));
}

INSTANTIATE_TEST_SUITE_P(Prizes, PrizeTest,
                         ::testing::Values(PrizeCase{5, 0, "GET FREE SKIN", "You get a new role!"},
                                           PrizeCase{4, 1, "GET FREE BALL", "You get a new ball!"}));

TEST_F(RewardDialogTest, APrizeWithoutAVideoToastsAndStillLeadsToTheRoadChestOnce) {
    SetVideoReady(false);
    shell->ShowDialogAdRewardNew(5, 0);
    auto* prize = Top<DialogAdRewardNew>();
    ASSERT_TRUE(WaitFor("BtnAd"));
    Press("BtnAd");
    ASSERT_NE(host->Last("showToastLong"), nullptr);
    // The press without a video has already closed the dialog, so this second close must not open
    // the road chest again.
    prize->CloseAction();
    EXPECT_EQ(Count("DialogOpenBoxNew"), 1);
    EXPECT_FALSE(LocalDataManager::IsHaveInventory(E_InventoryType::Role, 5));
}

// --- the money received ----------------------------------------------------------------------------

TEST_F(RewardDialogTest, MoneyShowsItsFigureFliesToTheTopAndClosesAfterItsTime) {
    shell->stopUpdateMoney = true;  // as its opener sets it
    shell->ShowDialogGetMoney(30);
    auto* money = Top<DialogGetMoney>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(Text(money->labelInfo), "+30");
    // The label's parent is what moves, so its position is followed instead of the label's own.
    Transform* fly = money->labelInfo.Get()->transform()->parent();
    const float startY = fly->localPosition().y;
    // Stops six frames, a tenth of a second at 60 a second, short of the dialog's life. The 0.6
    // second wait further down covers the rest and the closing.
    Step(static_cast<int>(DialogGetMoney::kLife * 60) - 6);
    EXPECT_EQ(Top<DialogGetMoney>(), money) << "still showing just before its time";
    EXPECT_GT(fly->localPosition().y, startY + 300.f) << "up at the top bar";
    EXPECT_TRUE(shell->stopUpdateMoney);
    ASSERT_TRUE(StepUntil([&] { return Top<DialogGetMoney>() == nullptr; }, 0.6f));
    EXPECT_FALSE(shell->stopUpdateMoney) << "the top bar copies the saved money again";
}

// --- the bot -----------------------------------------------------------------------------------------

struct BotCase {
    const char* what;
    std::function<void(ShellManager*)> open;
    const char* next;  // what the dialog leads to
};

class BotThroughTest : public RewardDialogTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(BotThroughTest, TheBotGetsThroughTheDialogWithOrWithoutTheVideo) {
    const BotCase c = GetParam();
    // Different seeds give the bot different choices, so that both the video and the way round it
    // can come up.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        // Set again in each round because opening a grid raises it, and a later grid would deal by
        // other rules.
        LocalDataManager::SetLocalData(LocalDataType::CardShow, 3);
        // Without this, an entry from the round before would satisfy the check on `next`.
        shell->opened.clear();
        c.open(shell);
        GameObject* dialog = TopScreen();
        ScreenBot bot(seed);
        int videos = host->CountOf("internalShowVideoAds");
        std::vector<InputEvent> events;
        // At most 2400 frames, 40 seconds of play. The loop ends early once the dialog is
        // destroyed, and the check after it tells that apart from running out of time.
        for (int frame = 0; frame < 60 * 40 && ObjectHandle(dialog).Get(); ++frame) {
            events.clear();
            bot.Poll(events);
            // Scheduled for the coming frame, which is the one the Step() below plays.
            for (const InputEvent& e : events) input->At(input->frame() + 1, e);
            Step();
            // The count of video requests rises when the bot pressed the offer. The host then
            // reports exactly one video closed for it; if the bot declines, nothing is reported.
            if (host->CountOf("internalShowVideoAds") != videos) {
                videos = host->CountOf("internalShowVideoAds");
                host->Fire("VideoAdsClosedCallBack", "bot");
            }
            ASSERT_EQ(bot.failure, "") << c.what << " seed " << seed;
        }
        EXPECT_EQ(ObjectHandle(dialog).Get(), nullptr) << c.what << " seed " << seed;
        EXPECT_TRUE(Opened(c.next)) << c.what << " seed " << seed;
        // Clear what it led to away for the next round.
        for (Transform* t : shell->popupsRoot.Get()->transform()->children())
            GameObject::Destroy(t->gameObject());
        // Lets the destruction take effect, so that the next seed opens its dialog over an empty
        // popup root.
        Step();
    }
}

// "road step" stops at 2 of 5, where no video is offered, and so covers the plain way out of the
// road chest.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, BotThroughTest,
    ::testing::Values(
        BotCase{"road", [](ShellManager* s) { s->ShowDialogOpenBoxNew(0, 5, 5); }, "DialogResultProgressNew"},
        BotCase{"road step", [](ShellManager* s) { s->ShowDialogOpenBoxNew(2, 2, 5); },
                "DialogResultProgressNew"},
        BotCase{"prize", [](ShellManager* s) { s->ShowDialogAdRewardNew(6, 0); }, "DialogOpenBoxNew"},
        BotCase{"grid", [](ShellManager* s) { s->ShowDialogOpenCard(true); }, "DialogOpenBoxNew"}));

}  // namespace
}  // namespace rr::test
