#pragma once
// The shell: owns every screen of the game. It makes the six menus and the shop's header once,
// switches between menus with the top bar in step, makes every dialog from its resource path
// under its "popup" child, routes the back key (the topmost dialog, else the menu's own back
// action), throttles double clicks, plays the curtain between menu and match, and flies coins to
// the money counter.
//
// It is also what the modes talk to (MatchScreens): the score on the in-match screen, the score
// cards, the fade to the next match.
//
// Every dialog operation loads its template, attaches it under "popup", and when the template
// carries the dialog's component calls its Set(...) and Show(); a template without the component
// is left as it is. An unknown path is logged by the resource registry and nothing opens.
//
// Main thread only: per-frame updates, button, tween and routine callbacks.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneInstance.h"
#include "engine/ui/UIFocus.h"
#include "game/data/E_InventoryType.h"
#include "game/modes/MatchScreens.h"
#include "game/ui/base/CoinNode.h"
#include "game/ui/base/E_HeaderType.h"
#include "game/ui/base/E_MenuType.h"

namespace rr {

class Actor;
class ChangeUI;
class GameMenu;
class GameObject;
class ShellHeader;
class ShellMenu;
class ShotItem;
class Transform;
class UICollider;
class UILabel;
class UISprite;
class UnlockItem;

class ShellManager final : public Component, public MatchScreens {
public:
    static inline SceneInstance<ShellManager> Instance;

    // --- set by the scene (editor objects); any may be missing ------------------------------
    ObjectHandle popupsRoot;
    ObjectHandle ballLight, ballLightScene;
    Handle<UILabel> labelLevel;
    Handle<ChangeUI> tran;
    ObjectHandle boxObj;
    Handle<ShotItem> shotItem;
    ObjectHandle bannerBg;
    ObjectHandle adObj;
    Handle<UnlockItem> unlock;  // the "new item" banner

    ShellMenu* activeMenu = nullptr;  // menus live as long as the shell
    bool isEndGame = false;
    bool stopUpdateMoney = false;
    bool isBallPress = false;
    Handle<UICollider> lastClickCollider;
    float lastClickTime = -1.f;
    float MinumumClickDelay = 0.2f;

    std::map<E_MenuType, ShellMenu*> menuMap;
    std::map<E_HeaderType, ShellHeader*> headerMap;

    // Every menu and dialog that opened, by resource name, in order (the runner's report and the
    // screenshot tool read it; `onOpened` fires as each opens).
    std::vector<std::string> opened;
    Event<const std::string&> onOpened;

    void Awake() override;
    void Start() override;  // Init: makes the header and the menus, shows the start menu
    void Update() override;
    void OnDestroy() override;

    // --- menus ------------------------------------------------------------------------------
    void SetActiveMenu(E_MenuType type);
    void MenuPassed(E_MenuType type);
    void BackPressed();
    void UpdateRedPoint();
    bool ProposeClick(UICollider* collider);
    // A dialog is open, or a menu other than the match's is shown: the finger and the keys are
    // the screens' (the keys move a focus between buttons instead of steering).
    bool ScreenWantsInput() const;
    // The screen with the keys: the topmost open dialog, else the active menu.
    GameObject* TopScreen() const;
    ShellMenu* GetMenu(E_MenuType type) const;
    template <typename T> T* GetMenu(E_MenuType type) const;

    // --- dialogs (each "UI/Dialog/<name>") --------------------------------------------------
    void ShowDialogOpenBoxNew(int id, int progress, int maxNum);
    void ShowDialogResultProgress();
    void ShowDialogResultEasy(std::function<void()> action, bool isWin, int sc0, int sc1);
    void ShowDialogOpenCard(bool isWin);
    void ShowDialogAdRewardNew(int id, int type);
    void ShowDialogRankReward(int oldLevel, int newLevel, int rankNum, int rewardNum);
    void ShowDialogRankRewardNew(bool isDay, int level, int rewardNum);
    void ShowDialogGetMoney(int num);
    void ShowDialogScoreInGame(std::function<void()> action, int sc0, int sc1);
    void ShowDialogScore1(bool isWin, std::function<void()> action, int score0, int score1, bool isDrawMode) override;
    void ShowDialogExit();
    void ShowDialogRate();
    void ShowDialogQuitGame(std::function<void()> action);
    void ShowDialogQuery();
    void ShowDialogRank();
    void ShowDialogRankLeague();
    // After a won league match: the chest of the progress road.
    void ShowProgress();

    // Loads a dialog's template under "popup" and returns its object (nothing when the path is
    // unknown). Named in `opened`.
    GameObject* InstantiateDialog(const char* path);
    // The usual shape of a dialog operation: instantiate, take the component, Set, Show.
    template <typename D, typename SetFn> D* OpenDialog(const char* path, SetFn&& set);

    // --- transitions and money ---------------------------------------------------------------
    // index 0: the plain curtain (back to a menu); 1: the versus screen (before a match). The
    // action runs while the screen is covered; without a curtain it runs at once.
    void PlayBlack(std::function<void()> action, int index);
    void PlayBlackDelay(std::function<void()> action, int index);
    void PlayBlackDelayNew(std::function<void()> action, int index);
    void StartShowAdAnim(std::function<void()> action, int index);
    // Whether a curtain is moving: clicks do nothing then.
    bool IsTransitioning() const;
    void ShowCoin(Transform* ts, int oldNum, int coin_num, UILabel* label, UISprite* sprite, bool isSp);
    static int CoinCount(int coinNum, bool lowestQuality);
    void UpdateMoney();

    // --- forwarding ---------------------------------------------------------------------------
    // The unlock banner for an item kind (the unlock manager's announcements, the random ball).
    void StartUnlock(E_InventoryType type);
    void ShowShotTime();
    void ShowBannerBg();
    void HideBannerBg();
    // To the in-match screen; each does nothing unless it is the active menu. StartShowHand
    // waits out a dunk (the hand must not come back over the dunk camera).
    void HideGameMenu();
    void UpdateGameMenu();
    void RefreshGameMenu();
    void StartHideHand();
    void HideHand();
    void StartShowHand();
    // The in-match screen when it is the active menu, else nothing.
    GameMenu* ActiveGameMenu() const;

    // --- what the modes ask (MatchScreens) -----------------------------------------------------
    void SetTimeScore(int score0, int score1) override;
    void ShowDialogScore(int score0, int score1, std::function<void()> next) override;
    void PlayBlack(std::function<void()> then) override;
    void OpenGameMenu() override;

private:
    void MakeMenus();
    void OnEnterDunk(Actor* actor);

    Event<Actor*>::Id dunkHandler_ = 0;
    UIFocusNavigator focus_;
    // Money animation.
    std::vector<ObjectHandle> coins_;
    Vec3 initPos_{};
    Handle<UISprite> coinSprite_;
    Handle<UILabel> coinLabel_;
    float coin_change_time_ = 0.f;
    std::deque<CoinNode> queue_;
};

template <typename T> T* ShellManager::GetMenu(E_MenuType type) const { return dynamic_cast<T*>(GetMenu(type)); }

template <typename D, typename SetFn> D* ShellManager::OpenDialog(const char* path, SetFn&& set) {
    GameObject* obj = InstantiateDialog(path);
    D* d = obj ? obj->GetComponent<D>() : nullptr;
    if (!d) return nullptr;
    set(*d);
    d->Show();
    return d;
}

}  // namespace rr
