#pragma once
// The shop's menus and their shared header, as resource templates:
//   "UI/Menu/ShopRoleMenu", "UI/Menu/ShopBallMenu", "UI/Menu/ShopSceneMenu"  each a full-screen
//       menu that slides in, with the touch area over the preview ("Box"), naming the shop
//       header and its own tab (characters 0, balls 1, courts 2); the court menu also holds one
//       card per court ("SceneCard<id>": the court's picture in a frame, under the rendered one).
//   "UI/Header/ShopHeader"  the three tabs under the top bar ("BtnTabRole", "BtnTabBall",
//       "BtnTabScene"), each lit when its menu is shown and carrying a red mark.
// The item panel the menus put over their preview is ShopItemTemplate's.
namespace rr {

class ShopTemplates {
public:
    // Registers the four templates and their start-up checks.
    static void Register();
};

}  // namespace rr
