#pragma once
// The shop's tab strip, shared by the three shop menus: characters, balls, courts (in that
// order, the order of the menus' tab indices), each tab with a red mark that says something of
// that kind can be bought now.
#include <array>

#include "engine/scene/Handle.h"
#include "game/ui/base/ShellHeader.h"

namespace rr {

class ShopHeader : public ShellHeader {
public:
    std::array<ObjectHandle, 3> redPoint{};  // the marks of the character, ball and court tabs

    // The tabs.
    void RoleAction();
    void BallAction();
    void SceneAction();

    void OnEnter() override;
    void RefreshRedPoint() override;
};

}  // namespace rr
