#pragma once
// The menus the shell makes; a menu's resource path is "UI/Menu/" + its name.
#include <cstdint>
#include <string_view>

namespace rr {

enum class E_MenuType : int32_t {
    TopMenu = 0,
    StartMenu = 1,  // asked for by the game; the start screen shown for it is StartNewMenu
    GameMenu = 2,
    ShopBallMenu = 3,
    ShopSceneMenu = 4,
    ShopRoleMenu = 5,
    StartNewMenu = 6,
    Max = 7
};

constexpr std::string_view MenuName(E_MenuType t) {
    switch (t) {
        case E_MenuType::TopMenu: return "TopMenu";
        case E_MenuType::StartMenu: return "StartMenu";
        case E_MenuType::GameMenu: return "GameMenu";
        case E_MenuType::ShopBallMenu: return "ShopBallMenu";
        case E_MenuType::ShopSceneMenu: return "ShopSceneMenu";
        case E_MenuType::ShopRoleMenu: return "ShopRoleMenu";
        case E_MenuType::StartNewMenu: return "StartNewMenu";
        case E_MenuType::Max: break;
    }
    return "Max";
}

}  // namespace rr
