#pragma once
// The start screen: the court behind, the progress road in the middle (its nodes on a layer of
// their own under the buttons), and play, shop and ranking at the bottom; the shop's button carries a red mark while
// something can be bought. Other screens ask for it as StartMenu; the shell shows this menu.
//
// OnEnter runs on every arrival: once at start-up and again after every match and every shop
// visit. The first arrival is told apart (isInit) because the camera is already in its ready view
// then and no match has left anything to clear.
#include "engine/scene/Handle.h"
#include "game/ui/base/ShellMenu.h"

namespace rr {

class NewRoadBgItem;

class StartNewMenu : public ShellMenu {
public:
    Handle<NewRoadBgItem> roadBgItem;  // the progress road
    ObjectHandle newShopRedPoint;      // the red mark on the shop button
    bool isInit = false;

    // Once, when the shell has made its menus: the player's saved volumes reach the audio, and the
    // road makes its objects.
    void Init() override;
    void OnEnter() override;
    void OnExit() override;

    // The buttons.
    void StartAction();
    void ShopAction();
    void RankAction();
    // The sound control: opens the small sound settings panel.
    void SoundAction();

    static bool HaveNewInventory();
    // Settles a league season that is over (its reward card opens then); run just after entering.
    static void InitLeague();

private:
    static void ShowGame();
};

}  // namespace rr
