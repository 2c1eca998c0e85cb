/*
 * Builds the menus and their shared header, keeps one menu active with dialogs layered above it,
 * and answers the modes' calls for screens. Start loads the screens and enters the first one;
 * later switches go through SetActiveMenu. Dialogs go through OpenDialog, which creates the object
 * before it fills and shows it. Update handles the back key, decides whether the keys belong to
 * the screens or to play, then advances the money count. Those decisions rest on shared state: the
 * back key stack, activeMenu and the curtain.
 */
#include "game/ui/base/ShellManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualFinger.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/data/UnlockManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ShotItem.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/platform/QualityManager.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/base/ShellHeader.h"
#include "game/ui/base/ShellMenu.h"
#include "game/ui/dialogs/DialogAdRewardNew.h"
#include "game/ui/dialogs/DialogGetMoney.h"
#include "game/ui/dialogs/DialogOpenBoxNew.h"
#include "game/ui/dialogs/DialogOpenCard.h"
#include "game/ui/dialogs/DialogQuery.h"
#include "game/ui/dialogs/DialogRank.h"
#include "game/ui/dialogs/DialogRankLeagueNewNew.h"
#include "game/ui/dialogs/DialogRankReward.h"
#include "game/ui/dialogs/DialogRankRewardNew.h"
#include "game/ui/dialogs/DialogResultEasy.h"
#include "game/ui/dialogs/DialogResultProgress.h"
#include "game/ui/dialogs/DialogScore1.h"
#include "game/ui/dialogs/DialogScoreInGame.h"
#include "game/ui/menus/ChangeUI.h"
#include "game/ui/menus/GameMenu.h"
#include "game/ui/menus/UnlockItem.h"

namespace rr {
namespace {
// Each new dialog draws above the one before it.
constexpr int kDialogDepthBase = 500;
// The step leaves ten depths per dialog, so a panel ten or more above its own root would reach
// into the next dialog's range.
constexpr int kDialogDepthStep = 10;

void PlaySound(SoundIds id) {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(id);
}
}  // namespace

void ShellManager::Awake() {
    Instance.Set(this);
    if (Transform* p = transform()->Find("popup")) popupsRoot = p->gameObject();
    // The stack is reached through a singleton, not owned by the shell. Entries left on it would
    // count as open dialogs in ScreenWantsInput and raise the depth of new ones.
    BackKeyManager::Instance().PopAllFromStack();
    if (ModeStateManager* modes = ModeStateManager::Instance) modes->screens = this;
    if (UnlockManager* u = UnlockManager::Instance)
        u->startUnlock = [self = Handle<ShellManager>(this)](E_InventoryType kind) {
            // OnDestroy does not take this callback back, so the handle check is what makes it do
            // nothing once the shell is gone.
            if (ShellManager* s = self.Get()) s->StartUnlock(kind);
        };
}

void ShellManager::OnDestroy() {
    VirtualFinger::SetKeysForScreens(false);
    // Cleared only while it still points here, so a shell that has registered itself since keeps
    // its place.
    if (ModeStateManager* modes = ModeStateManager::Instance; modes && modes->screens == this) modes->screens = nullptr;
    // The handler captures this shell directly, so it must be removed before the shell goes. An id
    // of 0 means Start never added one.
    if (GameManager* gm = GameManager::Instance; gm && dunkHandler_) gm->OnEnterDunkAction.Remove(dunkHandler_);
    if (FakeRankManager* rank = FakeRankManager::Instance) rank->onSeasonReward = nullptr;
}

void ShellManager::Start() {
    // The mode manager may wake after the shell: make sure the modes talk to us.
    if (ModeStateManager* modes = ModeStateManager::Instance) modes->screens = this;
    // A season that has ended is paid through its reward card from now on.
    if (FakeRankManager* rank = FakeRankManager::Instance)
        rank->onSeasonReward = [](int level, int reward) {
            // The shell is looked up when the reward arrives, not captured. With no shell to show
            // the card, the money is added directly so the player still gets it.
            if (ShellManager* shell = Instance) shell->ShowDialogRankRewardNew(true, level, reward);
            else LocalDataManager::AddMoney(reward);
        };
    // The menus must exist before one is made active: SetActiveMenu returns without doing anything
    // when the type is not in menuMap.
    MakeMenus();
    SetActiveMenu(E_MenuType::StartMenu);
    if (GameManager* gm = GameManager::Instance)
        dunkHandler_ = gm->OnEnterDunkAction.Add([this](Actor* a) { OnEnterDunk(a); });
}

// Headers are made before menus because each menu looks its header up in headerMap. Both loops
// skip what fails to load, so the maps may lack entries and readers must handle a missing one.
void ShellManager::MakeMenus() {
    // Counting from 1 passes over None, which stands for a menu without a header.
    for (int h = 1; h < static_cast<int>(E_HeaderType::Max); ++h) {
        const auto type = static_cast<E_HeaderType>(h);
        const std::string path = "UI/Header/ShopHeader";
        GameObject* obj = Resources::Instantiate(path, transform());
        if (!obj) continue;
        obj->transform()->SetLocalPosition({});
        if (auto* header = obj->GetComponent<ShellHeader>()) {
            headerMap[type] = header;
            header->Init();
        }
    }
    for (int m = 0; m < static_cast<int>(E_MenuType::Max); ++m) {
        const auto type = static_cast<E_MenuType>(m);
        // StartMenu has no screen of its own; SetActiveMenu turns a request for it into
        // StartNewMenu. Seven values less this one make six menus.
        if (type == E_MenuType::StartMenu) continue;
        const std::string name(MenuName(type));
        GameObject* obj = Resources::Instantiate("UI/Menu/" + name, transform());
        if (!obj) continue;
        obj->SetName(name);
        obj->transform()->SetLocalPosition({});
        auto* menu = obj->GetComponent<ShellMenu>();
        if (!menu) {
            Log::Error("the menu '", name, "' carries no menu component");
            continue;
        }
        menuMap[type] = menu;
        if (menu->headerType != E_HeaderType::None)
            if (auto it = headerMap.find(menu->headerType); it != headerMap.end()) menu->header = it->second;
        if (menu->subHeaderType != E_HeaderType::None)
            if (auto it = headerMap.find(menu->subHeaderType); it != headerMap.end()) menu->subHeader = it->second;
        // Init comes after the header links are set, so a menu can already use header and
        // subHeader in it. Either is still null when the type is None or that header did not load.
        menu->Init();
    }
}

ShellMenu* ShellManager::GetMenu(E_MenuType type) const {
    auto it = menuMap.find(type);
    return it == menuMap.end() ? nullptr : it->second;
}

// Switches menus in a fixed order: the old menu leaves, the new one is logged and entered, the
// headers follow, and the top bar comes last. Asking for the menu already active skips OnExit but
// still logs it and calls OnEnter again, which is how a menu can be entered afresh.
void ShellManager::SetActiveMenu(E_MenuType type) {
    if (type == E_MenuType::StartMenu) type = E_MenuType::StartNewMenu;
    ShellMenu* next = GetMenu(type);
    if (!next) return;
    ShellMenu* prev = activeMenu;
    // Set before OnExit and OnEnter run, so code called from either already sees the new menu as
    // active.
    activeMenu = next;
    auto headerOf = [this](ShellMenu* m, bool sub) -> ShellHeader* {
        if (!m) return nullptr;
        const E_HeaderType t = sub ? m->subHeaderType : m->headerType;
        if (t == E_HeaderType::None) return nullptr;
        auto it = headerMap.find(t);
        return it == headerMap.end() ? nullptr : it->second;
    };
    ShellHeader* prevHeader = headerOf(prev, false);
    ShellHeader* prevSub = headerOf(prev, true);
    ShellHeader* nextHeader = headerOf(next, false);
    ShellHeader* nextSub = headerOf(next, true);

    if (next != prev && prev) prev->OnExit();
    // Listed before it is entered: entering the in-match screen starts a match, and what that
    // opens comes after it.
    opened.emplace_back(MenuName(type));
    onOpened.Invoke(opened.back());
    next->OnEnter();

    auto stepHeader = [](ShellHeader* before, ShellHeader* after, int index) {
        // A header both menus share is neither left nor entered, so its animations do not replay;
        // only the highlighted tab changes. Going from one shop menu to another with the same
        // header just moves the highlight.
        if (before != after) {
            if (before) before->OnExit();
            if (after) after->OnEnter();
        }
        if (after) after->SetActiveTabIndex(index);
    };
    stepHeader(prevHeader, nextHeader, next->headerIndex);
    stepHeader(prevSub, nextSub, next->subHeaderIndex);

    if (ShellMenu* top = GetMenu(E_MenuType::TopMenu)) {
        // The top bar is hidden only for the match; for any other menu it is entered on each
        // switch, even if it was already showing.
        if (type == E_MenuType::GameMenu) top->OnExit();
        else top->OnEnter();
    }
}

void ShellManager::MenuPassed(E_MenuType type) {
    // With no collider to compare, only the time since the last accepted click counts here.
    if (ProposeClick(nullptr)) SetActiveMenu(type);
}

void ShellManager::BackPressed() {
    // Ignored while the curtain moves, since a menu change now would cut across the one the
    // curtain's action is about to make.
    if (!activeMenu || IsTransitioning()) return;
    if (activeMenu == GetMenu(E_MenuType::GameMenu)) return;  // no way out of a match by the back key
    // GetMenu may return null for a menu that did not load, but activeMenu is known to be set
    // here, so the comparison cannot match by accident.
    if (activeMenu == GetMenu(E_MenuType::StartNewMenu)) {
        PlaySound(SoundIds::Ui_open);
        ShowDialogExit();
        return;
    }
    PlaySound(SoundIds::Ui_click);
    SetActiveMenu(E_MenuType::StartMenu);
}

void ShellManager::UpdateRedPoint() {
    // Refreshes the main header only; a sub header is not touched.
    if (activeMenu && activeMenu->header) activeMenu->header->RefreshRedPoint();
}

bool ShellManager::ProposeClick(UICollider* collider) {
    const float now = static_cast<float>(Time::realtimeSinceStartup);
    const bool same = collider && lastClickCollider.Get() == collider;
    // A negative lastClickTime means nothing has been clicked yet. With the 0.2 second delay, a
    // click accepted at 10.0 blocks a different button at 10.1 and lets it through at 10.3. A
    // refused click leaves both stored values alone, so the wait runs from the last accepted click
    // and repeated tapping cannot extend it. The clock is real time, so a paused game does not
    // hold clicks back.
    if (lastClickTime < 0.f || now >= lastClickTime + MinumumClickDelay || same) {
        lastClickCollider = collider;
        lastClickTime = now;
        return true;
    }
    Log::Info("This click was too fast, skipping...");
    return false;
}

// --- dialogs ------------------------------------------------------------------------------------

GameObject* ShellManager::InstantiateDialog(const char* path) {
    GameObject* parent = popupsRoot.Get();
    GameObject* obj = Resources::Instantiate(path, parent ? parent->transform() : transform());
    if (!obj) return nullptr;
    Transform* t = obj->transform();
    t->SetLocalPosition({});
    t->SetLocalRotation(Quat::Identity());
    t->SetLocalScale({1, 1, 1});
    // Above every dialog already open, so the one made last is the one on top. Panel depths are
    // absolute: the panels inside the dialog (its window's) move up with its root, or they would
    // stay under the dim.
    if (auto* panel = obj->GetComponent<UIPanel>()) {
        // The raise is fixed before the loop changes any depth. With two dialogs on the stack and
        // a root authored at depth 5, it is 500 + 20 - 5 = 515: the root lands on 520, and an
        // inner panel at 7 lands on 522, keeping their spacing.
        const int raise = kDialogDepthBase +
                          kDialogDepthStep * static_cast<int>(BackKeyManager::Instance().stack().size()) - panel->depth;
        for (UIPanel* p : obj->GetComponentsInChildren<UIPanel>(true)) p->depth += raise;
    }
    std::string_view name(path);
    // Keeps what follows the last slash: "UI/Dialog/DialogExit" becomes "DialogExit". The view
    // points into path, so it is copied where it has to be kept.
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // Named by its resource, as menus are: one class serves several dialogs (the queries), and
    // the bot and the logs tell them apart by this name.
    obj->SetName(std::string(name));
    // Logged before OpenDialog looks for the component, so a template that lacks it still appears
    // in the list.
    opened.emplace_back(name);
    onOpened.Invoke(opened.back());
    return obj;
}

// Dialogs whose classes come with the league, reward and shop screens: until a template is
// registered for the path, the registry says so in the log and nothing opens.
void ShellManager::ShowDialogOpenBoxNew(int id, int progress, int maxNum) {
    // Capturing by reference is fine in these openers because OpenDialog calls the lambda before
    // it returns, while the parameters are still alive.
    OpenDialog<DialogOpenBoxNew>("UI/Dialog/DialogOpenBoxNew",
                                 [&](DialogOpenBoxNew& d) { d.Set(id, progress, maxNum); });
}
void ShellManager::ShowDialogResultProgress() {
    // The resource name differs from the class name here, and the list of opened screens shows the
    // resource name.
    OpenDialog<DialogResultProgress>("UI/Dialog/DialogResultProgressNew", [](DialogResultProgress& d) { d.Set(); });
}
void ShellManager::ShowDialogResultEasy(std::function<void()> action, bool isWin, int sc0, int sc1) {
    OpenDialog<DialogResultEasy>("UI/Dialog/DialogResultEasy",
                                 [&](DialogResultEasy& d) { d.Set(std::move(action), isWin, sc0, sc1); });
}
void ShellManager::ShowDialogOpenCard(bool isWin) {
    OpenDialog<DialogOpenCard>("UI/Dialog/DialogOpenCard", [&](DialogOpenCard& d) { d.Set(isWin); });
}
void ShellManager::ShowDialogAdRewardNew(int id, int type) {
    OpenDialog<DialogAdRewardNew>("UI/Dialog/DialogAdRewardNew",
                                  [&](DialogAdRewardNew& d) { d.Set(id, type); });
}
// The reward cards pay as they open: a card that cannot open still pays, or the reward is lost.
void ShellManager::ShowDialogRankReward(int oldLevel, int newLevel, int rankNum, int rewardNum) {
    // OpenDialog returns null both for an unknown path and for a template without the component.
    // In neither case has Set run, so paying here cannot pay the same reward twice.
    if (!OpenDialog<DialogRankReward>("UI/Dialog/DialogRankReward",
                                      [&](DialogRankReward& d) { d.Set(oldLevel, newLevel, rankNum, rewardNum); })) {
        Log::Warn("the league reward card did not open; its ", rewardNum, " diamonds are paid straight away");
        LocalDataManager::AddMoney(rewardNum);
    }
}
void ShellManager::ShowDialogRankRewardNew(bool isDay, int level, int rewardNum) {
    if (!OpenDialog<DialogRankRewardNew>("UI/Dialog/DialogRankRewardNew",
                                         [&](DialogRankRewardNew& d) { d.Set(isDay, level, rewardNum); })) {
        Log::Warn("the season reward card did not open; its ", rewardNum, " diamonds are paid straight away");
        LocalDataManager::AddMoney(rewardNum);
    }
}
void ShellManager::ShowDialogGetMoney(int num) {
    OpenDialog<DialogGetMoney>("UI/Dialog/DialogGetMoney", [&](DialogGetMoney& d) { d.Set(num); });
}
void ShellManager::ShowDialogRank() {
    OpenDialog<DialogRank>("UI/Dialog/DialogRank", [](DialogRank& d) { d.Set(); });
}
void ShellManager::ShowDialogRankLeague() {
    OpenDialog<DialogRankLeagueNewNew>("UI/Dialog/DialogRankLeagueNewNew", [](DialogRankLeagueNewNew& d) { d.Set(); });
}

// The score cards and the small questions.
void ShellManager::ShowDialogScoreInGame(std::function<void()> action, int sc0, int sc1) {
    OpenDialog<DialogScoreInGame>("UI/Dialog/DialogScoreInGame",
                                  [&](DialogScoreInGame& d) { d.Set(std::move(action), sc0, sc1); });
}
void ShellManager::ShowDialogScore1(bool isWin, std::function<void()> action, int score0, int score1,
                                    bool isDrawMode) {
    OpenDialog<DialogScore1>("UI/Dialog/DialogScore1",
                             [&](DialogScore1& d) { d.Set(isWin, std::move(action), score0, score1, isDrawMode); });
}
void ShellManager::ShowDialogExit() {
    // The exit, rate, quit and plain questions share one class; the template and the kind given to
    // Set tell them apart.
    OpenDialog<DialogQuery>("UI/Dialog/DialogExit", [&](DialogQuery& d) { d.Set(E_QuertyType::Exit); });
}
void ShellManager::ShowDialogRate() {
    OpenDialog<DialogQuery>("UI/Dialog/DialogRate", [&](DialogQuery& d) { d.Set(E_QuertyType::Rate); });
}
void ShellManager::ShowDialogQuitGame(std::function<void()> action) {
    OpenDialog<DialogQuery>("UI/Dialog/DialogQuitGame",
                            [&](DialogQuery& d) { d.Set(E_QuertyType::QuitGame, std::move(action)); });
}
void ShellManager::ShowDialogQuery() {
    OpenDialog<DialogQuery>("UI/Dialog/DialogQuery", [&](DialogQuery& d) { d.Set(); });
}

void ShellManager::ShowProgress() {
    const int level = LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1);
    const int progress = LocalDataManager::GetLocalData(LocalDataType::sceneProgress, 0);
    int loop = LocalDataManager::GetLocalData(LocalDataType::sceneLoopNum, 0);
    if (loop < 0) {
        // The ladder has no step before the first; a damaged save must not stop the way on.
        Log::Warn("saved data: sceneLoopNum = ", loop, " is below the court ladder; using 0");
        loop = 0;
    }
    const int maxNum = CsvUtils::GetProgressMax(loop);
    // The id stays 0 when progress is already past maxNum or there is no game manager. Otherwise
    // the lookup gets the saved level less one, so level 1 asks with 0.
    int id = 0;
    if (progress <= maxNum)
        if (GameManager* gm = GameManager::Instance) id = gm->GetCloestSceneReward(level - 1);
    ShowDialogOpenBoxNew(id, progress, maxNum);
}

// --- transitions ----------------------------------------------------------------------------------

void ShellManager::PlayBlack(std::function<void()> action, int index) {
    ChangeUI* t = tran.Get();
    if (!t) {
        if (action) action();
        return;
    }
    // The action is stored before the animation starts, so the curtain has it however early it
    // calls back.
    t->doneAction = std::move(action);
    t->InitAnima(false, index);
}

void ShellManager::PlayBlackDelay(std::function<void()> action, int index) {
    ChangeUI* t = tran.Get();
    if (!t) {
        // Without a curtain the action still waits 0.2 seconds, unlike in PlayBlack, so callers
        // can rely on it running after they return.
        Invoke("PlayBlackDelay", 0.2f, [action = std::move(action)] {
            if (action) action();
        });
        return;
    }
    t->doneAction = std::move(action);
    t->InitAnima(true, index);
}

void ShellManager::PlayBlackDelayNew(std::function<void()> action, int index) {
    StartShowAdAnim(std::move(action), index);
}

void ShellManager::StartShowAdAnim(std::function<void()> action, int index) {
    if (GameObject* o = adObj.Get()) o->SetActive(true);
    // Shows adObj for a second, hides it, asks for the ad, then goes on to the delayed curtain.
    // With no curtain, the action therefore comes at least 1.2 seconds after the call. The lambda
    // is mutable so that the action can be moved out of it.
    Invoke("ShowAdAnim", 1.f, [this, action = std::move(action), index]() mutable {
        if (GameObject* o = adObj.Get()) o->SetActive(false);
        Platform::ShowInterAds();
        PlayBlackDelay(std::move(action), index);
    });
}

bool ShellManager::IsTransitioning() const {
    const ChangeUI* t = tran.Get();
    // A missing curtain counts as not moving, so the back key and focus keep working without one.
    return t && t->IsPlaying();
}

// --- money ------------------------------------------------------------------------------------------

int ShellManager::CoinCount(int coinNum, bool lowestQuality) {
    // The formulas take whole quarters of the amount, and the pieces meet at their borders: 19 and
    // 20 both give 3 coins, 59 and 60 give 10, 119 and 120 give 14. For 100, q is 25, n is about
    // 12.67, and 13 coins fly.
    const int q = coinNum / 4;
    double n;
    if (coinNum < 20) n = 2.0 * q / 5.0 + 1.0;
    else if (coinNum < 60) n = 7.0 * q / 10.0 - 0.5;
    else if (coinNum < 120) n = 4.0 * q / 15.0 + 6.0;
    else n = q / 20.0 + 12.5;
    // Single precision as the count-up figures are worked out; a negative amount still flies one.
    int count = static_cast<int>(std::ceil(static_cast<float>(n)));
    if (count < 1) count = 1;
    // Counts up to 3 are kept as they are; larger ones drop to 3 to spare weak devices.
    if (lowestQuality && count >= 4) count = 3;
    return count;
}

// Creates the coins, scatters them, then flies them to the sprite. The label is not changed here:
// the first coin to land queues the amount and UpdateMoney counts it up. A null label still lets
// the coins fly.
void ShellManager::ShowCoin(Transform* ts, int oldNum, int coin_num, UILabel* label, UISprite* sprite, bool isSp) {
    if (!ts || !sprite) return;
    coinSprite_ = sprite;
    coinLabel_ = label;
    const CoinNode node{oldNum, coin_num};
    const int count = CoinCount(coin_num, QualityManager::CurrentQuality() == Quality::Worst);
    initPos_ = {};
    coins_.assign(static_cast<size_t>(count), ObjectHandle{});
    const float d = isSp ? 0.5f : 1.f;
    for (int i = 0; i < count; ++i) {
        GameObject* coin = GameObject::Create("Coin", ts);
        coin->transform()->SetLocalPosition(initPos_);
        coin->transform()->SetLocalScale({0, 0, 0});
        auto* s = coin->AddComponent<UISprite>();
        s->SetSpriteName(sprite->spriteName());
        s->depth = 600;
        s->SetSize(70, 70);
        coins_[static_cast<size_t>(i)] = coin;
        const Vec3 scatter = initPos_ + Vec3{static_cast<float>(Random::Range(-100, 100)),
                                             static_cast<float>(Random::Range(-150, 150)), 0};
        ObjectHandle self = coin;
        // The division i / 3 is in whole numbers, so coins leave in threes: 0 to 2 without a wait,
        // 3 to 5 after 0.1 seconds. With isSp set, coin 4 lands after 0.5 + 0.1 + 0.5 = 1.1
        // seconds.
        Tweens::Sequence(gameObject())
            .Move(coin->transform(), scatter, d)
            .Wait(static_cast<float>(i / 3) * 0.1f)
            .Move(coin->transform(), sprite->transform()->position(), d, Ease::QuadOut, false)
            .Call([this, self, i, node] {
                // Each step holds its own handle to its coin, so a later ShowCoin that refills
                // coins_ does not stop earlier coins from being removed.
                if (GameObject* c = self.Get()) GameObject::Destroy(c);
                if (!coins_.empty() && !coins_.back().Get()) coins_.clear();
                if (UISprite* target = coinSprite_.Get()) target->transform()->SetLocalScale({1.2f, 1.2f, 1});
                if (i == 0) {
                    // Only coin 0 queues the amount, or it would be counted once per coin. The
                    // timer starts only if the queue was empty; resetting it otherwise would
                    // restart a count already under way. The test must come before the push.
                    if (queue_.empty()) coin_change_time_ = 0.5f;
                    queue_.push_back(node);
                }
            })
            .Scale(sprite->transform(), {0.885f, 0.885f, 0.885f}, 0.2f)
            .Play();
        Tweens::Sequence(coin).Scale(coin->transform(), {0.885f, 0.885f, 0.885f}, 0.5f).Play();
    }
}

void ShellManager::UpdateMoney() {
    if (queue_.empty()) return;
    const CoinNode& n = queue_.front();
    coin_change_time_ -= Time::unscaledDeltaTime;
    // The timer falls from 0.5 to 0 while t rises from 0 to 1. With a base of 100, a delta of 40
    // and 0.25 seconds left, t is 0.5 and the label shows 120. The cap at 1 makes the last frame
    // land on exactly 140 even if the timer overshoots.
    const float t = std::min(1.f, 1.f - 2.f * coin_change_time_);
    if (UILabel* l = coinLabel_.Get()) {
        const float v = static_cast<float>(n.coinBase) + static_cast<float>(n.coinDelta) * std::max(0.f, t);
        l->SetText(std::to_string(static_cast<int>(v)));
    }
    if (coin_change_time_ < 0.f) {
        // This ends the life of n, so nothing below may read it. The next amount, if any, gets a
        // full half second of its own.
        queue_.pop_front();
        if (!queue_.empty()) coin_change_time_ = 0.5f;
    }
}

// --- forwarding -----------------------------------------------------------------------------------

void ShellManager::StartUnlock(E_InventoryType type) {
    if (UnlockItem* u = unlock.Get()) u->Show(type);
}

void ShellManager::ShowShotTime() {
    if (ShotItem* s = shotItem.Get()) s->Show();
}

void ShellManager::ShowBannerBg() {
    if (GameObject* o = bannerBg.Get()) o->SetActive(true);
}

void ShellManager::HideBannerBg() {
    if (GameObject* o = bannerBg.Get()) o->SetActive(false);
}

GameMenu* ShellManager::ActiveGameMenu() const {
    // Checking activeMenu first keeps a missing in-match menu from matching when no menu is active
    // yet.
    return activeMenu && activeMenu == GetMenu(E_MenuType::GameMenu) ? dynamic_cast<GameMenu*>(activeMenu) : nullptr;
}

void ShellManager::HideGameMenu() {
    if (GameMenu* hud = ActiveGameMenu()) hud->HideAll();
}

void ShellManager::UpdateGameMenu() {
    if (GameMenu* hud = ActiveGameMenu()) hud->UpdateItem();
}

void ShellManager::RefreshGameMenu() {
    if (GameMenu* hud = ActiveGameMenu()) hud->UpdateUpItem();
}

void ShellManager::StartHideHand() {
    if (GameMenu* hud = ActiveGameMenu()) hud->StartHideHand();
}

void ShellManager::HideHand() {
    if (GameMenu* hud = ActiveGameMenu()) hud->HideHandNow();
}

void ShellManager::StartShowHand() {
    if (const Ball* ball = Ball::Instance; ball && ball->isDunk) return;
    if (GameMenu* hud = ActiveGameMenu()) hud->StartShowHand();
}

void ShellManager::OnEnterDunk(Actor*) {
    // The hand object is switched off directly as well, so it is gone whatever HideAll leaves on
    // screen.
    HideGameMenu();
    if (GameMenu* hud = ActiveGameMenu(); hud && hud->handObj) hud->handObj->gameObject()->SetActive(false);
}

// --- per frame ------------------------------------------------------------------------------------

bool ShellManager::ScreenWantsInput() const {
    if (BackKeyManager::Instance().isHasDialog()) return true;
    if (!activeMenu) return false;
    if (activeMenu != GetMenu(E_MenuType::GameMenu)) return true;
    // In a match the finger steers, except while the tutorial's step box waits for its press.
    const auto* game = dynamic_cast<const GameMenu*>(activeMenu);
    return game && game->IsStepBoxShown();
}

GameObject* ShellManager::TopScreen() const {
    const auto& stack = BackKeyManager::Instance().stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (GameObject* o = it->_obj.Get()) return o;
    return activeMenu ? activeMenu->gameObject() : nullptr;
}

void ShellManager::Update() {
    // The back key comes first because it can close or open a dialog, and the input decision below
    // should see the result in the same frame.
    BackKeyManager::Instance().CheckBackKey();
    const bool screens = ScreenWantsInput();
    // Through a curtain the keys steer nothing either: held, they put the finger down again once
    // it has gone.
    VirtualFinger::SetKeysForScreens(screens || IsTransitioning());
    // The focus gets no screen in a match or behind a curtain. So in a menu the keys move the
    // focus, in a match they steer, and during a curtain they do neither.
    focus_.Update(screens && !IsTransitioning() ? TopScreen() : nullptr);
    if (UILabel* l = labelLevel.Get())
        if (ModeStateManager* modes = ModeStateManager::Instance) l->SetText("Lv." + std::to_string(modes->GetLevel()));
    UpdateMoney();
}

// --- what the modes ask -------------------------------------------------------------------------

void ShellManager::SetTimeScore(int score0, int score1) {
    // The league counts its points while the score card is up too: the screen takes the score
    // whether or not it is the active menu.
    if (auto* hud = GetMenu<GameMenu>(E_MenuType::GameMenu)) hud->SetTimeScore(score0, score1);
}

void ShellManager::ShowDialogScore(int score0, int score1, std::function<void()> next) {
    ShowDialogScoreInGame(std::move(next), score0, score1);
}

void ShellManager::PlayBlack(std::function<void()> then) {
    PlayBlack(
        [this, then = std::move(then)] {
            // Runs before the menu switch because entering the in-match screen starts the match,
            // so whatever the mode prepares here must be in place by then.
            if (then) then();
            SetActiveMenu(E_MenuType::GameMenu);
        },
        1);
}

// Goes straight to the in-match screen, with no curtain.
void ShellManager::OpenGameMenu() { SetActiveMenu(E_MenuType::GameMenu); }

}  // namespace rr
