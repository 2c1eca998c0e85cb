#pragma once
// The season's reward card: a league period of three days has ended and the player is paid the
// reward for the place finished at. The card pays at Set, once, before the player sees it, and
// stops the top bar's money from following the saved figure so that the money dialog that
// follows on close can count it up.
#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class UILabel;
class UISprite;

class DialogRankRewardNew : public UIDialog {
public:
    static constexpr const char* kPath = "UI/Dialog/DialogRankRewardNew";

    ObjectHandle labelInfo;  // the season-end text
    Handle<UILabel> labelNum;
    ObjectHandle advObj;  // the promotion text of the other card; hidden here
    Handle<UISprite> spriteLogo;
    Handle<UILabel> labelLeague;
    int _rewardNum = 0;
    bool m_isDay = false;

    void Set(bool isDay, int level, int rewardNum);
    void CloseAction() override;

private:
    bool closing_ = false;
};

}  // namespace rr
