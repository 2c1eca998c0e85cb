#pragma once
// One of the nine chests of the chest grid. Tapped while the grid allows a pick, it shakes,
// flips over and bursts (the "open" clip of its animator), shows what it held and pays it: the
// reward is written at the tap, the moment it is earned, and only its showing waits for the clip
// (the reveal at 0.6 s, the coins at 1 s). So a grid closed in between loses nothing, and a
// second tap on an opened chest does nothing.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class Animator;
class DialogOpenCard;
class UILabel;
class UISprite;
class UITweener;

class CardItem : public Component {
public:
    // --- set by the template ---------------------------------------------------------------------
    Handle<Animator> m_animation;  // plays "open"
    ObjectHandle chestObj;         // the closed chest, hidden once open
    ObjectHandle rewardObj;        // the revealed reward
    ObjectHandle moneyObj;         // the diamond look
    Handle<UISprite> roleObj;      // the character look
    Handle<UILabel> labelNum;      // the diamond sum
    Handle<UITweener> tweener;     // the wobble that asks to be tapped
    ObjectHandle hitObj;           // the tap area; hidden once opened

    // --- state ------------------------------------------------------------------------------------
    int type = 0;  // 0 diamonds, 1 a character
    int id = 0;    // the diamond sum or the role id
    int index = 0;
    Handle<DialogOpenCard> dialog;
    bool isShow = false;

    void Set(int type, int id, int index);
    void ReSet(int type, int id);
    void ClickAction();

    // A role's icon sprite: "touxiang" followed by 9 for role 1, 7 for role 3, and the role id
    // plus 6 for any other.
    static std::string RoleIcon(int roleId);

private:
    void ShowLook();
    void Reveal();
    int coinBase_ = 0;  // the figure the money label showed before this chest's diamonds
};

}  // namespace rr
