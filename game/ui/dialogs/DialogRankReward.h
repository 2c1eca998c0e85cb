#pragma once
// A league's closing card: the place reached and, when the league changed, where the player goes
// up to. Like the season card it pays at Set, once, and hands over to the money dialog on close.
#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class UILabel;
class UISprite;

class DialogRankReward : public UIDialog {
public:
    static constexpr const char* kPath = "UI/Dialog/DialogRankReward";

    Handle<UILabel> labelInfo;
    Handle<UISprite> spriteLogo;
    Handle<UILabel> labelNum;
    int _rewardNum = 0;

    void Set(int oldLevel, int newLevel, int rankNum, int rewardNum);
    void CloseAction() override;
    // The card's text for these values (the league names come from the league table).
    static std::string InfoText(int oldLevel, int newLevel, int rankNum);

private:
    bool closing_ = false;
};

}  // namespace rr
