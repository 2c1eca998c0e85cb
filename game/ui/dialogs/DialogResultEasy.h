#pragma once
// The card of a lost league match: both teams' scores on their plates, and a rewarded video that
// plays the level on for 20 more seconds (the league mode's retry, handed over as `_action`).
// Without a video the card offers only continue; with one, only the video at first, and "no
// thanks" after 3 s. Continue leads to the card chests when this match brought the third key,
// otherwise back to the start menu through the curtain (an interstitial first when one is due).
//
// One-shot: every path ends in Close (after the video's retry, or with the card chests) or in
// ReturnMenu; a second press or a video callback arriving after the card has gone does nothing.
#include <functional>

#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class UILabel;
class UISprite;

class DialogResultEasy : public UIDialog {
public:
    static constexpr const char* kPath = "UI/Dialog/DialogResultEasy";

    Handle<UISprite> spriteBg0, spriteBg1;
    ObjectHandle winObj, loseObj;
    Handle<UILabel> labelScore0, labelScore1;
    ObjectHandle buttonContinue, buttonAd, buttonNo;
    std::function<void()> _action;
    bool _isWin = false;
    bool isOpen = false;  // the video was watched to its end

    void Set(std::function<void()> action, bool isWin, int score0, int score1);
    void AdAction();
    void CloseAction() override;
    void ReturnMenu();

private:
    void AdDone();
    void ShowContinue();
    static void FinalBack(DialogResultEasy* d);
    bool leaving_ = false;
};

}  // namespace rr
