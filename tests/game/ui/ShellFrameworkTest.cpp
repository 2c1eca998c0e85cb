// The screen framework: panels' show and hide, the back-key stack, the click throttle and the
// shell's menu switching with the top bar and the shop header in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UITweener.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/base/ShellHeader.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/ShellMenu.h"
#include "game/ui/base/UIDialog.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

using test::SceneTest;

// A panel with one bring-in and one dismiss animation of `seconds`.
ControlStateController* MakePanel(GameObject* o, float seconds = 0.3f) {
    // Tween group 0 plays on bring-in and group 1 on dismiss. The controller is added last, when
    // both tweens are already on the object.
    auto* in = o->AddComponent<TweenScale>();
    in->tweenGroup = 0, in->duration = seconds, in->from = {0, 0, 1}, in->to = {1, 1, 1};
    auto* out = o->AddComponent<TweenScale>();
    out->tweenGroup = 1, out->duration = seconds, out->from = {1, 1, 1}, out->to = {0, 0, 1};
    return o->AddComponent<ControlStateController>();
}

// Records each close request by the dialog's name before passing it on, so a request shows in the
// log even when Close then does nothing. A test that calls Close directly leaves no entry.
class TestDialog : public UIDialog {
public:
    std::vector<std::string>* log = nullptr;
    void CloseAction() override {
        if (log) log->push_back(gameObject()->name());
        Close();
    }
};

class ControllerTest : public SceneTest {};

TEST_F(ControllerTest, BringInBecomesActiveOnlyAfterItsAnimationAndCallsBack) {
    GameObject* o = GameObject::Create("Panel");
    auto* c = MakePanel(o);
    int done = 0;
    c->OnBringInComplete.Add([&](ControlStateController*) { ++done; });
    c->BringIn();
    // Six frames end inside the 0.3 s animation; the 30 after them carry it past its end.
    Step(6);
    EXPECT_EQ(c->state, ControlState::BringIn);
    Step(30);
    EXPECT_EQ(c->state, ControlState::Active);
    EXPECT_EQ(done, 1);
}

TEST_F(ControllerTest, DismissDuringBringInStopsWhereItStandsAndPlaysTheDismiss) {
    GameObject* o = GameObject::Create("Panel");
    auto* c = MakePanel(o);
    c->BringIn();
    Step(6);
    const float mid = o->transform()->localScale().x;
    // These bounds make sure the dismiss starts partway through the bring-in. At a scale of 0 or 1
    // the test would no longer cover an interrupted animation.
    ASSERT_GT(mid, 0.05f);
    ASSERT_LT(mid, 0.95f);
    c->Dismiss();
    EXPECT_EQ(c->state, ControlState::Dismiss);
    Step(40);
    EXPECT_EQ(c->state, ControlState::Inactive);
    EXPECT_FALSE(o->activeSelf()) << "an inactive panel hides its object";
}

TEST_F(ControllerTest, DismissImmediateOnAnInactivePanelStillCallsBack) {
    auto* c = MakePanel(GameObject::Create("Panel"));
    int done = 0;
    c->OnDismissComplete.Add([&](ControlStateController*) { ++done; });
    // The panel was never shown, yet the callback must still come, or code waiting for the dismiss
    // to complete would wait for ever.
    c->DismissImmediate();
    EXPECT_EQ(done, 1);
    // Unlike the immediate form, this is ignored on an inactive panel, so the count stays at 1.
    c->Dismiss();  // only acts while shown
    EXPECT_EQ(done, 1);
}

TEST_F(ControllerTest, ALoopingAnimationNeverHoldsTheTransitionOpen) {
    GameObject* o = GameObject::Create("Panel");
    auto* spin = o->AddComponent<TweenRotation>();
    // Group 0 makes the spin part of the bring-in, and a looping tween never finishes. The panel
    // must be active after two frames, far less than one turn of a second, so the controller
    // cannot be waiting for even a single round.
    spin->tweenGroup = 0, spin->style = UITweener::Style::Loop, spin->duration = 1;
    auto* c = o->AddComponent<ControlStateController>();
    c->BringIn();
    Step(2);
    EXPECT_EQ(c->state, ControlState::Active);
}

// --- the back-key stack ----------------------------------------------------------------------

class BackStackTest : public SceneTest {
protected:
    // The stack belongs to a single shared instance that outlives a test, so dialogs left by an
    // earlier one must go first.
    void SetUp() override {
        SceneTest::SetUp();
        BackKeyManager::Instance().PopAllFromStack();
    }
    // The panel's controller is added before the dialog, and noBack is set before Show, so the
    // dialog is fully set up when it joins the stack.
    TestDialog* Open(const std::string& name, bool animated = true, bool noBack = false) {
        GameObject* o = GameObject::Create(name);
        if (animated) MakePanel(o, 0.2f);
        auto* d = o->AddComponent<TestDialog>();
        d->log = &closed;
        d->noBack = noBack;
        d->Show();
        return d;
    }
    // Thirty frames outlast the 0.2 s dismiss, so a following Back meets the next dialog rather
    // than the one still closing.
    void Back() {
        BackKeyManager::Instance().ProcessPopups();
        Step(30);
    }
    // Names in the order in which the close requests arrived, repeats included.
    std::vector<std::string> closed;
};

TEST_F(BackStackTest, TheBackKeyAlwaysReachesTheTopmostDialog) {
    Open("A");
    Open("B");
    Step(20);
    BackKeyManager::Instance().ProcessPopups();
    BackKeyManager::Instance().ProcessPopups();  // again while B is still closing: B again, and
    Step(30);                                     // its second Close does nothing
    EXPECT_EQ(closed, (std::vector<std::string>{"B", "B"}));
    // Two requests reached B but one dialog left the stack: A must still be there.
    ASSERT_EQ(BackKeyManager::Instance().stack().size(), 1u);
    Back();
    EXPECT_EQ(closed.back(), "A");
    EXPECT_FALSE(BackKeyManager::Instance().isHasDialog());
}

TEST_F(BackStackTest, ADialogOpenedAfterLowerOnesClosedGoesBelowTheHigherOne) {
    TestDialog* a = Open("A");
    TestDialog* b = Open("B");
    Open("C");
    Step(20);
    // Closed directly, not through CloseAction, so A and B stay out of the log and the final
    // comparison holds just what the back key reached.
    a->Close();
    b->Close();
    Step(30);
    Open("D");  // depth 2, below C at depth 3
    Step(20);
    Back();
    Back();
    // The back key goes by depth, not by which dialog opened last: D is the newest, yet C closes
    // first.
    EXPECT_EQ(closed, (std::vector<std::string>{"C", "D"}));
}

TEST_F(BackStackTest, ANoBackDialogHoldsTheBackKey) {
    Open("Under");
    Open("Card", true, /*noBack=*/true);
    Step(20);
    Back();
    // The key must not pass through to the dialog underneath either, so neither name is logged.
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(BackKeyManager::Instance().stack().size(), 2u);
}

TEST_F(BackStackTest, ADialogWithoutAnimationClosesAtOnceAndRunsOnClose) {
    TestDialog* d = Open("Plain", /*animated=*/false);
    int onClose = 0;
    d->OnClose = [&] { ++onClose; };
    // With no controller there is no dismiss to wait for, so the callback and the removal from the
    // stack are checked without stepping a frame.
    d->Close();
    EXPECT_EQ(onClose, 1);
    EXPECT_FALSE(BackKeyManager::Instance().isHasDialog());
}

// --- the shell --------------------------------------------------------------------------------

class RecordingMenu : public ShellMenu {
public:
    // Static because the shell makes the menus from templates and the test has no chance to hand
    // each one a pointer. It must be set before the first menu is entered, as the hooks use it
    // without a null check.
    static inline std::vector<std::string>* log = nullptr;
    void OnEnter() override {
        ShellMenu::OnEnter();
        log->push_back("enter " + gameObject()->name());
    }
    void OnExit() override {
        ShellMenu::OnExit();
        log->push_back("exit " + gameObject()->name());
    }
};

// Replaces the header's hooks without calling the base, so it needs no tabs of its own. Tab
// changes are kept in the field and not logged, which lets a test tell a moved tab from a header
// entered again.
class RecordingHeader : public ShellHeader {
public:
    static inline std::vector<std::string>* log = nullptr;
    int tab = -1;
    void OnEnter() override { log->push_back("enter header"); }
    void OnExit() override { log->push_back("exit header"); }
    void SetActiveTabIndex(int i) override { tab = i; }
};

class ShellTest : public SceneTest {
protected:
    // The order matters: the logs and templates must be in place before the shell's first step,
    // which makes the menus and enters the start screen.
    void SetUp() override {
        SceneTest::SetUp();
        RecordingMenu::log = &log;
        RecordingHeader::log = &log;
        Resources::Register("UI/Header/ShopHeader", [](Transform* p) {
            GameObject* o = GameObject::Create("ShopHeader", p);
            o->AddComponent<RecordingHeader>();
            return o;
        });
        for (int m = 0; m < static_cast<int>(E_MenuType::Max); ++m) {
            const auto type = static_cast<E_MenuType>(m);
            const bool shop = type == E_MenuType::ShopBallMenu || type == E_MenuType::ShopSceneMenu ||
                              type == E_MenuType::ShopRoleMenu;
            Resources::Register("UI/Menu/" + std::string(MenuName(type)), [shop, m](Transform* p) {
                // All the menus are created under the same plain name, yet the log expects names
                // such as "enter ShopRoleMenu", so the object must have been renamed by the time
                // it is entered.
                GameObject* o = GameObject::Create("menu", p);
                auto* menu = o->AddComponent<RecordingMenu>();
                if (shop) {
                    menu->headerType = E_HeaderType::ShopHeader;
                    // The menu's own enum value serves as its tab index, so each shop asks for a
                    // different tab; the switching test expects 5 for ShopRoleMenu and 3 for
                    // ShopBallMenu.
                    menu->headerIndex = m;
                }
                return o;
            });
        }
        Resources::Register("UI/Dialog/DialogExit", [](Transform* p) { return GameObject::Create("DialogExit", p); });
        GameObject* shellObj = GameObject::Create("ShellManager");
        GameObject::Create("popup", shellObj->transform());
        shell = shellObj->AddComponent<ShellManager>();
        Step();
        // Starting up has already logged the start screen's entry; tests begin with an empty log.
        log.clear();
    }
    void TearDown() override {
        // Templates are registered globally, so without this they would still be there for the
        // next test.
        Resources::Clear();
        SceneTest::TearDown();
    }
    // Throws if the shell has made no shop header. The cast holds because SetUp registers a
    // RecordingHeader under that path.
    RecordingHeader* header() const {
        return static_cast<RecordingHeader*>(shell->headerMap.at(E_HeaderType::ShopHeader));
    }
    std::vector<std::string> log;
    ShellManager* shell = nullptr;
};

TEST_F(ShellTest, StartsOnTheStartScreenWithTheTopBar) {
    ASSERT_NE(shell->activeMenu, nullptr);
    EXPECT_EQ(shell->activeMenu, shell->GetMenu(E_MenuType::StartNewMenu));
    EXPECT_EQ(shell->opened.front(), "StartNewMenu");
    EXPECT_EQ(shell->menuMap.size(), 6u) << "six menus: StartMenu is shown as StartNewMenu";
}

TEST_F(ShellTest, SwitchingMenusKeepsTheTopBarAndTheShopHeaderInStep) {
    struct Case {
        E_MenuType to;
        std::vector<std::string> expected;
        int tab;
    };
    // The rows form a chain: each starts from the menu the row before it left active, so they
    // cannot be reordered alone. The new menu is entered before the header and top bar follow.
    // TopMenu is entered on each switch outside a match, even if already shown, and is left just
    // for GameMenu.
    const std::vector<Case> cases = {
        {E_MenuType::ShopRoleMenu, {"exit StartNewMenu", "enter ShopRoleMenu", "enter header", "enter TopMenu"}, 5},
        // Shop to shop: the header stays entered, only its tab moves.
        {E_MenuType::ShopBallMenu, {"exit ShopRoleMenu", "enter ShopBallMenu", "enter TopMenu"}, 3},
        // The same menu again: entered again, nothing left, the tab set again.
        {E_MenuType::ShopBallMenu, {"enter ShopBallMenu", "enter TopMenu"}, 3},
        {E_MenuType::GameMenu, {"exit ShopBallMenu", "enter GameMenu", "exit header", "exit TopMenu"}, 3},
        {E_MenuType::StartMenu, {"exit GameMenu", "enter StartNewMenu", "enter TopMenu"}, 3},
    };
    for (const Case& c : cases) {
        log.clear();
        // Reset to a value no menu uses. Without it the second switch to ShopBallMenu would pass
        // on the 3 left from the first, even if the tab were not set again.
        header()->tab = -1;
        shell->SetActiveMenu(c.to);
        EXPECT_EQ(log, c.expected) << MenuName(c.to);
        // These two menus have no shop header, so the tab in their rows is not compared.
        if (c.to != E_MenuType::GameMenu && c.to != E_MenuType::StartMenu) {
            EXPECT_EQ(header()->tab, c.tab);
        }
    }
}

TEST_F(ShellTest, TheBackKeyDependsOnTheMenu) {
    shell->SetActiveMenu(E_MenuType::GameMenu);
    shell->opened.clear();
    shell->BackPressed();
    EXPECT_TRUE(shell->opened.empty()) << "no way out of a match by the back key";
    shell->SetActiveMenu(E_MenuType::ShopSceneMenu);
    shell->BackPressed();
    EXPECT_EQ(shell->activeMenu, shell->GetMenu(E_MenuType::StartNewMenu));
    // Going back to the start screen may have added entries; clearing them leaves just what the
    // next back press opens.
    shell->opened.clear();
    shell->BackPressed();
    EXPECT_EQ(shell->opened, (std::vector<std::string>{"DialogExit"}));
}

TEST_F(ShellTest, TheClickThrottleRefusesASecondClickWithinAFifthOfASecond) {
    // The clock is set by hand, so no frames are needed. At 10.15 only 0.15 s have passed since
    // the accepted click, so the second is refused.
    Time::realtimeSinceStartup = 10.0;
    EXPECT_TRUE(shell->ProposeClick(nullptr));
    Time::realtimeSinceStartup = 10.15;
    EXPECT_FALSE(shell->ProposeClick(nullptr));
    // 0.25 s after the click accepted at 10.0, though just 0.10 s after the refused one: a refusal
    // must not restart the window.
    Time::realtimeSinceStartup = 10.25;
    EXPECT_TRUE(shell->ProposeClick(nullptr)) << "the window runs from the last accepted click";
    Time::realtimeSinceStartup = 10.30;
    // Only 0.05 s after the click accepted at 10.25, so the menu change goes through the same
    // throttle and is dropped.
    shell->MenuPassed(E_MenuType::ShopRoleMenu);
    EXPECT_NE(shell->activeMenu, shell->GetMenu(E_MenuType::ShopRoleMenu));
}

TEST(CoinCountTest, CoinsFlownForAnAmount) {
    struct Case {
        int amount, coins, lowest;
    };
    // The count grows far more slowly than the amount: 50 gives 8 coins and 1000, twenty times as
    // much, gives 25. In each row the lowest count is the normal one capped at 3, so 0 still flies
    // one coin and 4 flies two either way.
    for (const Case& c : {Case{0, 1, 1}, Case{4, 2, 2}, Case{10, 2, 2}, Case{19, 3, 3}, Case{20, 3, 3},
                          Case{50, 8, 3}, Case{59, 10, 3}, Case{60, 10, 3}, Case{100, 13, 3}, Case{120, 14, 3},
                          Case{500, 19, 3}, Case{1000, 25, 3}}) {
        EXPECT_EQ(ShellManager::CoinCount(c.amount, false), c.coins) << c.amount;
        EXPECT_EQ(ShellManager::CoinCount(c.amount, true), c.lowest) << c.amount;
    }
}

}  // namespace
}  // namespace rr
