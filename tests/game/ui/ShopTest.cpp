// The shop: paging with the owned items first, selecting, buying with money, the random ball and
// its carousel, the diamonds for a video, the unlock banner, the tabs' red marks, damaged saved
// data, and the bot's visit. Played through the real templates and the shell, by tapping the
// buttons with the scripted finger.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/ScriptedHost.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/bot/ScreenBot.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/data/GlobalCsv.h"
#include "game/data/UnlockManager.h"
#include "game/platform/Platform.h"
#include "game/presentation/BgManager.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/menus/ShopHeader.h"
#include "game/ui/menus/ShopItem.h"
#include "game/ui/menus/ShopMenu.h"
#include "game/ui/menus/UnlockItem.h"

namespace rr::test {
namespace {

using Kind = E_InventoryType;

// Checks the shop end to end against the saved data, the widgets and a host that records calls and
// gives scripted answers. A test usually prepares the save, calls Enter to activate a menu and
// wait for its controller, takes that menu's ShopItem, pages to an id and presses buttons by name.
// The save has to be ready before Enter, because the owned-first order is worked out when the menu
// is entered. LocalDataManager and the shell are the shared state: a purchase made in a panel is
// read back from the save, and the header and the banner are reached through the shell. The
// parameterised fixtures below add only their cases, except the bot's, which also swaps the input
// source for a while.
class ShopTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto h = std::make_unique<ScriptedHost>();
        // The raw pointer is taken before the move, since h is empty afterwards. Installing the
        // host ahead of the platform and the first step lets the scripted one receive what they
        // ask.
        host = h.get();
        Host::Install(std::move(h));
        Platform::Instance();
        Step();  // the match manager's first-launch grant, then the shell makes its menus
    }
    // Adds to the first-launch grant rather than replacing it, and leaves the selected id alone.
    static void Own(Kind kind, std::initializer_list<int> ids) {
        for (int id : ids) LocalDataManager::SetInventoryFlag(kind, id, false);
    }
    static int Money() { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); }
    static void SetMoney(int m) { LocalDataManager::SetLocalData(LocalDataType::Money, m); }

    // The checks here are EXPECTs, so a failure is recorded but the test goes on. A missing menu
    // gives null, while a menu that is not Active within two seconds is still returned.
    ShopMenu* Enter(E_MenuType type) {
        shell->SetActiveMenu(type);
        auto* menu = shell->GetMenu<ShopMenu>(type);
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        EXPECT_TRUE(StepUntil([&] { return menu->Controller()->state == ControlState::Active; }, 2.f));
        return menu;
    }
    // Lets a null menu through as a null item, so one ASSERT_NE after Item(Enter(...)) covers both
    // steps.
    ShopItem* Item(ShopMenu* m) const { return m ? m->shopItem.Get() : nullptr; }
    // The tabs hang under the header, so pressing one needs this root instead of the default top
    // screen. at() throws if the shell has no shop header.
    GameObject* HeaderRoot() const { return shell->headerMap.at(E_HeaderType::ShopHeader)->gameObject(); }
    bool Pressable(const std::string& name, GameObject* root = nullptr) {
        return FindPressable(root ? root : TopScreen(), name).obj != nullptr;
    }
    // A GameObject is asked directly and a component through its owner; if constexpr compiles only
    // the branch that fits T. The test is activeInHierarchy, so a widget under a hidden parent
    // counts as not shown, and so does an empty handle.
    template <typename T>
    static bool Shown(const Handle<T>& h) {
        if (!h.Get()) return false;
        if constexpr (std::is_same_v<T, GameObject>)
            return h.Get()->activeInHierarchy();
        else
            return h.Get()->gameObject()->activeInHierarchy();
    }
    // Pages right until item `id` is on show.
    void PageTo(ShopItem* item, int id) {
        // The largest table here has 12 items, so 13 presses are more than a full round and an id
        // that is not there ends in the failed check below instead of an endless loop. That ASSERT
        // leaves only this helper, not the calling test.
        for (int i = 0; i < 13 && item->GetCurrentIndex() != id; ++i) Press("BtnRight");
        ASSERT_EQ(item->GetCurrentIndex(), id);
    }
    // Counts exact matches among the recorded calls, so expecting 1 also catches a message shown
    // twice.
    int Toasts(std::string_view text) const {
        int n = 0;
        for (const auto& r : host->records())
            if (r.method == "showToastShort" && !r.args.empty() && r.args[0].text == text) ++n;
        return n;
    }
    // Not owned: the installed host belongs to Host, and this pointer is only for scripting
    // answers and reading records.
    ScriptedHost* host = nullptr;
};

// --- paging ---------------------------------------------------------------------------------------

struct PagingCase {
    const char* name;
    E_MenuType menu;
    Kind kind;
    // The expected orders show the grant: roles 1 and 2, ball 1 and court 1.
    std::vector<int> owned;  // beside the first-launch grant
    // Must be an owned id, since the shop replaces a selection that is not owned when it opens.
    int selected;
    // The owned ids in table order, followed by the locked ones in table order.
    std::vector<int> order;
};

class ShopPagingTest : public ShopTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(ShopPagingTest, OwnedItemsComeFirstInTableOrderAndPagingWrapsBothWays) {
    const PagingCase& c = GetParam();
    for (int id : c.owned) Own(c.kind, {id});
    LocalDataManager::SetInventoryId(c.kind, c.selected);
    ShopItem* item = Item(Enter(c.menu));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->currentIndex, c.order);
    EXPECT_EQ(item->GetCurrentIndex(), c.selected) << "the panel opens on the selected item";
    // Right to the end and once more: the first item; left from there: the last.
    const auto at = std::find(c.order.begin(), c.order.end(), c.selected) - c.order.begin();
    // Characters open on 5 at position 2, so i runs from 2 to 11: ten presses, the last of which
    // wraps from position 11 to 0. The cast keeps the comparison signed, as at is a signed
    // distance.
    for (auto i = at; i < static_cast<long>(c.order.size()); ++i) Press("BtnRight");
    EXPECT_EQ(item->GetCurrentIndex(), c.order.front());
    Press("BtnLeft");
    EXPECT_EQ(item->GetCurrentIndex(), c.order.back());
    // After wrapping in both directions the object on show must still be the one current1 points
    // to in objList.
    EXPECT_EQ(item->GetCurrentObj(), item->objList[static_cast<size_t>(item->current1)].Get());
}

// The lambda's result becomes the end of the test's name, so each case name must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShopPagingTest,
    ::testing::Values(PagingCase{"Characters",
                                 E_MenuType::ShopRoleMenu,
                                 Kind::Role,
                                 {5, 9},
                                 5,
                                 {1, 2, 5, 9, 3, 4, 6, 7, 8, 10, 11, 12}},
                      PagingCase{"Balls",
                                 E_MenuType::ShopBallMenu,
                                 Kind::Ball,
                                 {4, 7},
                                 4,
                                 {1, 4, 7, 2, 3, 5, 6, 8, 9, 10, 11, 12}},
                      PagingCase{"Courts", E_MenuType::ShopSceneMenu, Kind::Scene, {3}, 3, {1, 3, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ItemsUnlockedSinceTheLastVisitJoinTheOwnedGroupAtTheNextEntry) {
    ShopItem* item = Item(Enter(E_MenuType::ShopRoleMenu));
    ASSERT_NE(item, nullptr);
    // Only roles 1 and 2 are owned so far, so the first locked one, 3, stands third.
    EXPECT_EQ(item->currentIndex[2], 3);
    // The role shop has to be left first, because the new order is expected on entering it again.
    shell->SetActiveMenu(E_MenuType::ShopBallMenu);
    Step(30);
    UnlockManager::Instance->Unlock(E_UnlockType::Score, 40);  // role 5 needs 40 points, role 8 150
    Enter(E_MenuType::ShopRoleMenu);
    // Only the front of the list is compared: 5 has moved ahead of 3, the first role still locked.
    EXPECT_EQ((std::vector<int>(item->currentIndex.begin(), item->currentIndex.begin() + 4)),
              (std::vector<int>{1, 2, 5, 3}));
    PageTo(item, 5);
    EXPECT_TRUE(Shown(item->newObj)) << "a newly unlocked character carries the new mark once";
    // Showing the page has already cleared the saved flag although the mark is still visible,
    // which is what limits the mark to one visit.
    EXPECT_FALSE(LocalDataManager::IsNewInventory(Kind::Role, 5));
}

// --- selecting ------------------------------------------------------------------------------------

TEST_F(ShopTest, ASelectionIsSavedAtOnceAndTheNextMatchPlaysWithIt) {
    // The ball and the court need granting here; role 2, selected below, comes with the first
    // launch.
    Own(Kind::Ball, {5});
    Own(Kind::Scene, {3});
    ShopItem* roles = Item(Enter(E_MenuType::ShopRoleMenu));
    ASSERT_NE(roles, nullptr);
    PageTo(roles, 2);
    EXPECT_TRUE(Shown(roles->newSelect));
    Press("BtnSelect");
    EXPECT_EQ(LocalDataManager::GetInventoryId(Kind::Role), 2);
    EXPECT_TRUE(Shown(roles->newSleccted));
    // Once the item is selected the select button gives way to the selected sign, so the same item
    // cannot be chosen twice.
    EXPECT_FALSE(Pressable("BtnSelect"));

    ShopItem* balls = Item(Enter(E_MenuType::ShopBallMenu));
    PageTo(balls, 5);
    Press("BtnSelect");
    EXPECT_EQ(LocalDataManager::GetInventoryId(Kind::Ball), 5);
    PageTo(balls, 3);
    EXPECT_FALSE(Pressable("BtnSelect")) << "a locked ball cannot be selected";
    EXPECT_TRUE(Shown(balls->newSelectGray));

    ShopItem* courts = Item(Enter(E_MenuType::ShopSceneMenu));
    PageTo(courts, 3);
    Press("BtnSelect");
    // Paging alone changes the court behind the panel but not the saved choice, which is still 3.
    PageTo(courts, 2);                // a locked court on show
    Enter(E_MenuType::ShopRoleMenu);  // leaving the court shop puts the chosen court back
    // Slots do not follow the ids: court 3 is in slot 2, while court 2 is in slot 0.
    EXPECT_EQ(BgManager::Instance->ShownSlot(), 2) << "court 3 stands in slot 2";

    // The match starts as the start screen starts it: the saved role, the saved ball.
    GameManager::isFirst = false;
    LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
    // The role is handed to the match here by hand. The ball is not, so the 5 expected below has
    // to come from the save.
    gm->skinIdPlayer = LocalDataManager::GetInventoryId(Kind::Role);
    gm->StartMatch();
    Step();
    ASSERT_NE(Me(), nullptr);
    EXPECT_EQ(Me()->roleId, 2);
    ASSERT_NE(ball(), nullptr);
    EXPECT_EQ(ball()->m_ballId, 5);
}

// --- buying ---------------------------------------------------------------------------------------

struct BuyCase {
    const char* name;
    E_MenuType menu;
    Kind kind;
    int id;
    // The purse before the visit; the price itself is read from the table through PriceOf.
    int money;
    bool bought;
};

class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, BuyingTakesThePriceOnceOrSaysTheMoneyIsShort) {
    const BuyCase& c = GetParam();
    const int price = ShopItem::PriceOf(c.kind, c.id);
    // With a price of 0 the money checks below would pass without anything having been paid.
    ASSERT_GT(price, 0);
    SetMoney(c.money);
    ShopItem* item = Item(Enter(c.menu));
    ASSERT_NE(item, nullptr);
    PageTo(item, c.id);
    EXPECT_TRUE(Shown(item->lockObj));
    EXPECT_EQ(item->labelBuyPriceArry[0].Get()->text(), std::to_string(price));
    if (c.bought) {
        // The two buttons exclude each other: BtnBuy can be pressed when the money suffices,
        // BtnNoBuy when it does not.
        EXPECT_FALSE(Pressable("BtnNoBuy"));
        Press("BtnBuy");
        // Written at the tap: owned, paid, and the panel says so.
        EXPECT_TRUE(LocalDataManager::IsHaveInventory(c.kind, c.id));
        EXPECT_EQ(Money(), c.money - price);
        // The saved new flag is not set by a purchase, yet the panel shows the mark right away, as
        // the next check expects.
        EXPECT_FALSE(LocalDataManager::IsNewInventory(c.kind, c.id)) << "bought under the player's eyes";
        EXPECT_TRUE(Shown(item->newObj));
        EXPECT_TRUE(Pressable("BtnSelect"));
        EXPECT_FALSE(Shown(item->lockObj));
        // Called directly because the buy button is no longer on offer; the ownership check has to
        // hold inside the action too.
        item->BuyAction();  // a second tap that slipped through
        EXPECT_EQ(Money(), c.money - price) << "an owned item is never sold twice";
    } else {
        EXPECT_FALSE(Pressable("BtnBuy"));
        Press("BtnNoBuy");
        EXPECT_EQ(Toasts("Not Enough Diamonds!"), 1);
        // Goes past the button, so the refusal is shown not to depend on which widget is visible.
        item->BuyAction();  // even asked directly, the unlock manager refuses
        EXPECT_FALSE(LocalDataManager::IsHaveInventory(c.kind, c.id));
        EXPECT_EQ(Money(), c.money);
    }
    // Holds in both branches: the selection is still the first-launch one, id 1.
    EXPECT_EQ(LocalDataManager::GetInventoryId(c.kind), 1) << "buying does not select";
}

// Role 9 costs 1200 and court 2 costs 800. So 1500 leaves 300 and 800 leaves exactly 0, while 1199
// and 799 are refused and stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Prices, ShopBuyTest,
    ::testing::Values(BuyCase{"CharacterWithEnough", E_MenuType::ShopRoleMenu, Kind::Role, 9, 1500, true},
                      BuyCase{"CharacterOneShort", E_MenuType::ShopRoleMenu, Kind::Role, 9, 1199, false},
                      BuyCase{"CourtWithTheExactPrice", E_MenuType::ShopSceneMenu, Kind::Scene, 2, 800, true},
                      BuyCase{"CourtOneShort", E_MenuType::ShopSceneMenu, Kind::Scene, 2, 799, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ItemsNotSoldForMoneySayHowToUnlockThemAndOfferNoPrice) {
    ShopItem* roles = Item(Enter(E_MenuType::ShopRoleMenu));
    PageTo(roles, 3);  // unlocked by steals, offered for a video on the road
    EXPECT_EQ(roles->newLabelInfo.Get()->text(), "UNLOCK AS YOU PLAY");
    // Neither the live nor the gray button may show, as either would suggest that role 3 has a
    // price.
    EXPECT_FALSE(Shown(roles->buttonBuy) || Shown(roles->buttonBuyGray));
    PageTo(roles, 10);  // a card-chest character, also sold for money
    EXPECT_EQ(roles->newLabelInfo.Get()->text(), "OPEN CHESTS TO UNLOCK");
    // The money is left as the first launch set it, so this check relies on that being less than
    // role 10 costs.
    EXPECT_TRUE(Shown(roles->buttonBuyGray));
}

// --- the random ball ------------------------------------------------------------------------------

TEST_F(ShopTest, TheRandomBallIsPaidOwnedAndSelectedAtTheTapAndTheCarouselStopsOnIt) {
    Own(Kind::Ball, {2, 3, 4, 5, 6, 7, 9, 10});  // 9 owned: 8, 11 and 12 missing
    SetMoney(1000);
    ShopItem* item = Item(Enter(E_MenuType::ShopBallMenu));
    ASSERT_NE(item, nullptr);
    // The price list is indexed by the number of balls already owned, hence 9 here and 1 in the
    // tests that start with ball 1 alone.
    const int price = GlobalCsv::Get().unlockBall[9];
    EXPECT_EQ(item->labelUnlockPriceArry[0].Get()->text(), std::to_string(price));
    Press("BtnRandom");
    // The draw is settled and saved at the tap, before the carousel gets there, so the target can
    // be read now and compared with where the spin stops.
    const int target = LocalDataManager::GetInventoryId(Kind::Ball);
    EXPECT_TRUE(target == 8 || target == 11 || target == 12) << target;
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(Kind::Ball, target));
    EXPECT_EQ(Money(), 1000 - price);
    EXPECT_TRUE(item->isRandom);
    // BoxInBall being pressable means it lies over the panel and takes the taps meant for the
    // buttons beneath, such as BtnRandom.
    EXPECT_TRUE(Pressable("BoxInBall")) << "the panel is held while it spins";
    EXPECT_FALSE(Pressable("BtnRandom"));
    EXPECT_TRUE(Pressable("BtnRight")) << "the arrows stay live";
    // It turns right page by page and stops the second time the target comes round: the pages
    // to the target, then once round all twelve.
    const auto& order = item->currentIndex;
    // Distance to the right from the current page, going round the end. From position 10 to
    // position 2 of 12 it is (2 - 10 + 12) % 12 = 4; adding the size keeps the remainder from
    // going negative. One more round makes 16 pages in that example.
    const long toTarget = (std::find(order.begin(), order.end(), target) - order.begin() - item->current0 +
                           static_cast<long>(order.size())) %
                          static_cast<long>(order.size());
    int pages = 0, shown = item->GetCurrentIndex();
    ASSERT_TRUE(StepUntil(
        [&] {
            // The page is counted before isRandom is read, so one turned in the very step that
            // ends the spin is still included.
            if (item->GetCurrentIndex() != shown) ++pages, shown = item->GetCurrentIndex();
            return !item->isRandom;
        },
        12.f));
    EXPECT_EQ(pages, toTarget + static_cast<long>(order.size()));
    EXPECT_EQ(item->GetCurrentIndex(), target);
    EXPECT_EQ(Money(), 1000 - price) << "paid once";
    EXPECT_TRUE(Shown(item->newSleccted));
    UnlockItem* banner = shell->unlock.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_EQ(banner->labelName.Get()->text(), "NEW BALL");
}

TEST_F(ShopTest, TheRandomBallNeverDrawsAnOwnedBall) {
    Own(Kind::Ball, {2, 4, 5, 6, 7, 9, 10, 12});  // 3, 8 and 11 missing
    SetMoney(100000);
    ShopItem* item = Item(Enter(E_MenuType::ShopBallMenu));
    ASSERT_NE(item, nullptr);
    std::vector<int> missing{3, 8, 11};
    while (!missing.empty()) {
        // Calls the action itself, so no button has to be found between draws.
        item->UnlockAction();
        const int drawn = LocalDataManager::GetInventoryId(Kind::Ball);
        auto it = std::find(missing.begin(), missing.end(), drawn);
        ASSERT_NE(it, missing.end()) << "drew " << drawn;
        // Each ball drawn is struck off, so drawing it again fails the check above, and the loop
        // ends after three draws.
        missing.erase(it);
        // The next draw waits until the carousel has stopped and isRandom is clear.
        ASSERT_TRUE(StepUntil([&] { return !item->isRandom; }, 12.f));
    }
    EXPECT_TRUE(Shown(item->buttonRandomGray)) << "every ball owned: the button is disabled";
    EXPECT_FALSE(Shown(item->buttonRandom));
    const int money = Money();
    // With nothing left to draw, the action must neither start a spin nor take money, even when
    // called past the disabled button.
    item->UnlockAction();
    EXPECT_FALSE(item->isRandom);
    EXPECT_EQ(Money(), money);
}

TEST_F(ShopTest, TheRandomBallWithTooLittleMoneySaysSoAndSpendsNothing) {
    // One short of the price for a player who owns a single ball.
    SetMoney(GlobalCsv::Get().unlockBall[1] - 1);
    ShopItem* item = Item(Enter(E_MenuType::ShopBallMenu));
    ASSERT_NE(item, nullptr);
    // Unlike BtnBuy, this button can still be pressed when the money is short; the refusal comes
    // from the action, with its own wording.
    Press("BtnRandom");
    EXPECT_EQ(Toasts("Not Enough Money!"), 1);
    EXPECT_FALSE(item->isRandom);
    EXPECT_EQ(Money(), GlobalCsv::Get().unlockBall[1] - 1);
    EXPECT_EQ(LocalDataManager::GetInventoryId(Kind::Ball), 1);
}

TEST_F(ShopTest, LeavingDuringTheSpinKeepsTheBallAndFreesThePanel) {
    SetMoney(1000);
    ShopItem* item = Item(Enter(E_MenuType::ShopBallMenu));
    Press("BtnRandom");
    // Read before leaving, since the carousel will not get to show it during this visit.
    const int target = LocalDataManager::GetInventoryId(Kind::Ball);
    ASSERT_TRUE(item->isRandom);
    Enter(E_MenuType::ShopRoleMenu);
    // Leaving has to end the spin; if the flag stayed set, the panel would still be held at the
    // next entry.
    EXPECT_FALSE(item->isRandom);
    Enter(E_MenuType::ShopBallMenu);
    EXPECT_EQ(item->GetCurrentIndex(), target);
    EXPECT_TRUE(Pressable("BtnRandom"));
}

// --- diamonds for a video -------------------------------------------------------------------------

TEST_F(ShopTest, AWatchedVideoCreditsItsDiamondsOnceAndNoVideoNoButton) {
    SetMoney(10);
    ShopItem* item = Item(Enter(E_MenuType::ShopBallMenu));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(Pressable("BtnAddMoney"));
    EXPECT_TRUE(Shown(item->addMoneyGray));
    host->SetIntAnswer("internalIsVideoAdsReady", 1);
    // Steps run at 60 a second, so 70 of them are about 1.17 s and take in at least one of the
    // button's checks.
    Step(70);  // the button looks again once a second
    EXPECT_TRUE(Shown(item->addMoneyWhite));
    Press("BtnAddMoney");
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
    EXPECT_EQ(Money(), 10) << "nothing before the video has played";
    host->Fire("VideoAdsClosedCallBack", "reward");
    // The same callback arrives a second time without another video, and must not pay again.
    host->Fire("VideoAdsClosedCallBack", "reward");
    Step(2);
    EXPECT_EQ(Money(), 10 + GlobalCsv::Get().diaCountAD);
}

// --- the unlock banner and the tabs ---------------------------------------------------------------

TEST_F(ShopTest, TheUnlockBannerShowsOneSecondClosedAndOneOpenInRealTimeWhileTheGameIsPaused) {
    UnlockItem* banner = shell->unlock.Get();
    ASSERT_NE(banner, nullptr);
    // With the time scale at 0, a banner timed by game time would stay on its first picture, so
    // the changes below prove that it runs on real time.
    Time::timeScale = 0.f;
    UnlockManager::Instance->Unlock(E_UnlockType::Score, 10);  // ball 2 needs 10 points
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(Kind::Ball, 2));
    GameObject* b = banner->gameObject();
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(banner->labelName.Get()->text(), "NEW BALL");
    // Index 2 is the ball's picture on the banner, whereas the header's arrays below keep the ball
    // tab at index 1.
    EXPECT_TRUE(banner->texObj[2].Get()->activeSelf());
    EXPECT_FALSE(banner->texObj[0].Get()->activeSelf());
    // The checks stand a tenth of a second either side of each change: 54 steps are 0.9 s, 66 are
    // 1.1 s, 114 are 1.9 s and 126 are 2.1 s.
    Step(54);  // 0.9 s
    EXPECT_TRUE(banner->lockObj.Get()->activeSelf());
    Step(12);  // 1.1 s
    EXPECT_FALSE(banner->lockObj.Get()->activeSelf());
    EXPECT_TRUE(banner->unlockObj.Get()->activeSelf());
    Step(48);  // 1.9 s
    EXPECT_TRUE(b->activeSelf());
    Step(12);  // 2.1 s
    EXPECT_FALSE(b->activeSelf());
    // The time scale is static, so it is put back to normal speed for whatever runs next.
    Time::timeScale = 1.f;
}

TEST_F(ShopTest, TheBallTabIsMarkedWhileARandomBallIsAffordableAndTheTabsSwitchMenus) {
    auto* header = static_cast<ShopHeader*>(shell->headerMap.at(E_HeaderType::ShopHeader));
    const int price = GlobalCsv::Get().unlockBall[1];
    // Exactly the price, so the mark must count an equal amount as affordable, and the draw below
    // leaves 0.
    SetMoney(price);
    Enter(E_MenuType::ShopRoleMenu);
    EXPECT_FALSE(header->redPoint[0].Get()->activeSelf());
    EXPECT_TRUE(header->redPoint[1].Get()->activeSelf());
    EXPECT_FALSE(header->redPoint[2].Get()->activeSelf());
    Press("BtnTabBall", HeaderRoot());
    Step(20);
    EXPECT_EQ(shell->activeMenu, shell->GetMenu(E_MenuType::ShopBallMenu));
    EXPECT_TRUE(header->TabForegrounds[1].Get()->activeSelf());
    EXPECT_FALSE(header->TabForegrounds[0].Get()->activeSelf());
    Press("BtnRandom");
    // The mark is looked at again only after the spin has ended.
    ASSERT_TRUE(StepUntil(
        [&] { return !shell->GetMenu<ShopMenu>(E_MenuType::ShopBallMenu)->shopItem.Get()->isRandom; }));
    EXPECT_FALSE(header->redPoint[1].Get()->activeSelf()) << "the money went on the ball";
}

// --- damaged saved data ---------------------------------------------------------------------------

struct BadSaveCase {
    const char* name;
    E_MenuType menu;
    Kind kind;
    // Runs after SetUp and before Enter, so it spoils a save that already holds the first-launch
    // grant.
    std::function<void()> damage;
    int selected;  // what the shop selects instead
};

class ShopBadSaveTest : public ShopTest, public ::testing::WithParamInterface<BadSaveCase> {};

TEST_P(ShopBadSaveTest, TheShopShowsWhatIsValidAndSelectsAnOwnedItem) {
    const BadSaveCase& c = GetParam();
    c.damage();
    bool warned = false;
    struct Capture {
        // A local struct cannot reach the test's variables, so it carries a pointer to the flag,
        // and the hook gets the struct back through its void pointer.
        bool* warned;
        static void Hook(LogLevel l, std::string_view m, void* self) {
            // substr from 0 is valid even for a message shorter than five characters; such a
            // message simply does not match.
            if (l == LogLevel::Warn && m.substr(0, 5) == "shop:") *static_cast<Capture*>(self)->warned = true;
        }
    } capture{&warned};
    Log::SetHook(&Capture::Hook, &capture);
    ShopItem* item = Item(Enter(c.menu));
    // Taken off before the ASSERT, which could return early and leave the hook pointing at a local
    // that is gone.
    Log::SetHook(nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(warned) << "the repair is logged";
    EXPECT_EQ(LocalDataManager::GetInventoryId(c.kind), c.selected);
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(c.kind, c.selected));
    EXPECT_EQ(item->GetCurrentIndex(), c.selected);
    EXPECT_TRUE(Shown(item->newSleccted));
    // An id that is in no table, such as 99, must not gain a page even though its flag says it is
    // owned.
    EXPECT_EQ(item->currentIndex.size(), item->indexList.size()) << "every item of the table, nothing else";
    // Every page shows.
    for (size_t i = 0; i < item->indexList.size(); ++i) Press("BtnRight");
    EXPECT_EQ(item->GetCurrentIndex(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ShopBadSaveTest,
    ::testing::Values(BadSaveCase{"SelectedCharacterInNoTable", E_MenuType::ShopRoleMenu, Kind::Role,
                                  [] {
                                      // The id is marked as owned too, so ownership alone cannot
                                      // justify the selection; it must also be in the table.
                                      LocalDataManager::SetInventoryFlag(Kind::Role, 99, false);
                                      LocalDataManager::SetInventoryId(Kind::Role, 99);
                                  },
                                  1},
                      BadSaveCase{"SelectedCharacterNotOwned", E_MenuType::ShopRoleMenu, Kind::Role,
                                  [] { LocalDataManager::SetInventoryId(Kind::Role, 7); }, 1},
                      BadSaveCase{"NoCharacterOwned", E_MenuType::ShopRoleMenu, Kind::Role,
                                  [] {
                                      // Clears every role, the granted ones included, by writing
                                      // the raw keys. The shop then has to make role 1 owned again
                                      // as well as select it.
                                      for (int id = 1; id <= 12; ++id)
                                          LocalDataManager::SetLocalData("RoleFlag" + std::to_string(id), 0);
                                      LocalDataManager::SetInventoryId(Kind::Role, 7);
                                  },
                                  1},
                      BadSaveCase{"SelectedBallZeroAndNegativeMoney", E_MenuType::ShopBallMenu, Kind::Ball,
                                  [] {
                                      LocalDataManager::SetInventoryId(Kind::Ball, 0);
                                      // No check reads the money in this case; it is there to show
                                      // that the panel opens and pages with a negative purse.
                                      LocalDataManager::SetLocalData(LocalDataType::Money, -500);
                                  },
                                  1},
                      BadSaveCase{"SelectedCourtNotOwnedAndTheRoadPastItsLadder", E_MenuType::ShopSceneMenu,
                                  Kind::Scene,
                                  [] {
                                      LocalDataManager::SetInventoryId(Kind::Scene, 4);
                                      // The selected court is not owned and the three road values
                                      // do not fit together. Only the selection and the paging are
                                      // checked, so these values must not keep the panel from
                                      // opening.
                                      LocalDataManager::SetLocalData(LocalDataType::sceneNum, 2);
                                      LocalDataManager::SetLocalData(LocalDataType::sceneLoopNum, -3);
                                      LocalDataManager::SetLocalData(LocalDataType::sceneProgress, 99);
                                  },
                                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ALockedCourtShowsTheRoadsProgressOnlyWhenTheRoadLeadsToIt) {
    LocalDataManager::SetLocalData(LocalDataType::sceneNum, 3);
    LocalDataManager::SetLocalData(LocalDataType::sceneLoopNum, 1);
    // The loop number saved above picks the maximum, so the two have to agree.
    const int max = CsvUtils::GetProgressMax(1);
    LocalDataManager::SetLocalData(LocalDataType::sceneProgress, max / 2);
    ShopItem* item = Item(Enter(E_MenuType::ShopSceneMenu));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(Shown(item->sceneTex)) << "the owned court is the real one";
    PageTo(item, 3);
    EXPECT_TRUE(Shown(item->sceneTex));
    // Whole-number arithmetic, multiplied before dividing: with a maximum of 5, half is 2 and 100
    // * 2 / 5 gives 40%, while the bar is filled to 0.4.
    EXPECT_EQ(item->sceneLabelProgress.Get()->text(), std::to_string(100 * (max / 2) / max) + "%");
    EXPECT_FLOAT_EQ(item->sceneSpriteProgress.Get()->fillAmount, static_cast<float>(max / 2) / max);
    PageTo(item, 2);
    // The road leads to court 3, so its saved progress must not appear on court 2, although that
    // is locked as well.
    EXPECT_EQ(item->sceneLabelProgress.Get()->text(), "0%");
    EXPECT_EQ(BgManager::Instance->ShownSlot(), 0) << "court 2 (slot 0) stands behind the panel";
}

TEST_F(ShopTest, AShopLayoutMissingAWidgetIsFoundAtStartUp) {
    // Puts a bare template under the shop panel's name, with BtnLeft as its only child, so the
    // check has one widget to find and others to miss.
    Resources::Register("UI/Item/ShopItem", [](Transform* p) {
        GameObject* o = GameObject::Create("ShopItem", p);
        o->AddComponent<ShopItem>();
        GameObject::Create("BtnLeft", o->transform());
        return o;
    });
    const std::vector<std::string> problems = CheckScreens();
    EXPECT_NE(std::find(problems.begin(), problems.end(), "UI/Item/ShopItem: missing BtnBuy"),
              problems.end());
    // The widget that is there must not be reported, which shows that the check looks at each name
    // and does not reject the template as a whole.
    EXPECT_EQ(std::find(problems.begin(), problems.end(), "UI/Item/ShopItem: missing BtnLeft"),
              problems.end());
}

// --- the bot's visit ------------------------------------------------------------------------------

struct BotCase {
    const char* name;
    int money;
    Kind kind;      // what it buys
    int id;         // 0: anything of the kind it had not got
    int moneyLeft;  // -1: whatever the random ball cost
};

class ShopBotTest : public ShopTest, public ::testing::WithParamInterface<BotCase> {
protected:
    // The runner's bot on the finger: it reads the shop, presses by name (on the menu, its tabs
    // and the top bar) until it goes back to the start screen.
    struct BotFinger : InputSource {
        ScreenBot bot;
        void Poll(std::vector<InputEvent>& out) override { bot.Poll(out); }
    };
    std::vector<std::string> Visit() {
        BotFinger finger;
        Input::SetSource(&finger);
        const bool left = StepUntil(
            [&] {
                // A failure of the bot ends the wait as well, so left can be true without the shop
                // having been left; the check on failure below tells the two apart.
                return !finger.bot.failure.empty() ||
                       shell->activeMenu == shell->GetMenu(E_MenuType::StartNewMenu);
            },
            60.f);
        // The finger lives on this function's stack, so the fixture's own input goes back in
        // before the function returns.
        Input::SetSource(input.get());
        EXPECT_TRUE(left) << "the bot never left the shop";
        EXPECT_EQ(finger.bot.failure, "");
        return finger.bot.presses;
    }
};

TEST_P(ShopBotTest, TheBotBuysWhatItCanAffordSelectsItAndGoesBack) {
    const BotCase& c = GetParam();
    SetMoney(c.money);
    Enter(E_MenuType::ShopRoleMenu);
    const std::vector<std::string> pressed = Visit();
    ASSERT_FALSE(pressed.empty());
    // Only the part from the first slash on is compared, whatever stands before it. An entry
    // without a slash would make substr throw.
    EXPECT_EQ(pressed.back().substr(pressed.back().find('/')), "/BtnBack");
    const int selected = LocalDataManager::GetInventoryId(c.kind);
    if (c.id) {
        EXPECT_EQ(selected, c.id);
    } else {
        // Ball 1 is the only one owned at the start, so a ball drawn at random cannot be 1.
        EXPECT_NE(selected, 1);
    }
    EXPECT_TRUE(LocalDataManager::IsHaveInventory(c.kind, selected));
    if (c.moneyLeft >= 0) {
        EXPECT_EQ(Money(), c.moneyLeft);
    } else {
        EXPECT_EQ(Money(), c.money - GlobalCsv::Get().unlockBall[1]);
    }
}

// 1300 buys role 9 at 1200 and leaves 100. 150 is too little for that role or for court 2 at 800
// but pays for a first random ball, and with 50 the bot only goes back, role 1 still selected.
INSTANTIATE_TEST_SUITE_P(Purses, ShopBotTest,
                         ::testing::Values(BotCase{"ACharacter", 1300, Kind::Role, 9, 100},
                                           BotCase{"ARandomBall", 150, Kind::Ball, 0, -1},
                                           BotCase{"NothingAffordable", 50, Kind::Role, 1, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr::test
