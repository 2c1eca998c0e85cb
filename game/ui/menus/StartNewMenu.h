#pragma once
// The start screen: the court behind, the progress road in the middle (drawn by the road's own
// item), and play, shop and ranking at the bottom; the shop's button carries a red mark while
// something can be bought. Other screens ask for it as StartMenu; the shell shows this menu.
//
// OnEnter runs on every arrival: once at start-up and again after every match and every shop
// visit. The first arrival is told apart (isInit) because the camera is already in its ready view
// then and no match has left anything to clear.
#include "engine/scene/Handle.h"
#include "game/ui/base/ShellMenu.h"

namespace rr {

class StartNewMenu : public ShellMenu {
public:
    ObjectHandle newShopRedPoint;  // the red mark on the shop button
    bool isInit = false;

    // Once, when the shell has made its menus: the player's saved volumes reach the audio.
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

private:
    static void ShowGame();
};

}  // namespace rr
