#pragma once
// The video offer of a character (a skin) or a ball after a won league match, with the prize
// rendered by the model stage. Two states: offering (title "GET FREE ..." and the watch button)
// and granted (title "CONGRATULATIONS", the message, the celebration). Closing, in either state
// and with or without a video, leads on to the road chest.
#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"
#include "game/ui/dialogs/VideoReward.h"

namespace rr {

class UILabel;
class UITexture;

class DialogAdRewardNew : public UIDialog {
public:
    // --- set by the template ---------------------------------------------------------------------
    Handle<UITexture> rewardTex;
    Handle<UILabel> labelName;
    ObjectHandle fxObj;
    ObjectHandle buttonAd;
    ObjectHandle labelGet;        // carries the message label
    ObjectHandle buttonContinue;  // offered once the prize is granted

    // --- state ------------------------------------------------------------------------------------
    int index = 0;  // the role or ball id
    int type = 0;   // 0 a character, 1 a ball

    void Set(int index, int type);
    void WatchAD();
    void CloseAction() override;

private:
    void AdDone();
    VideoReward video_;
    bool granted_ = false;
};

}  // namespace rr
