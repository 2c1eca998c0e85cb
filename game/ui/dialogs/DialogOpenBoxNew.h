#pragma once
// The road chest after a won league match: the progress road's bar fills by the step just won
// and, when the road is complete, its reward (a new court, or diamonds) grows into view and is
// offered for a rewarded video. Whatever the player does, closing leads on to the league result.
//
// States: opening (the bar animates; buttons hidden and the close ignored) -> waiting (the video
// offer, with the decline following 3 s later; or the plain continue while the road is not
// complete) -> taken (continue only). The reward is written the moment the video is reported
// watched, once, however often the host reports it.
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/ui/base/UIDialog.h"
#include "game/ui/dialogs/VideoReward.h"

namespace rr {

class UILabel;
class UISprite;
class UITexture;
class UITweener;

class DialogOpenBoxNew : public UIDialog {
public:
    // --- set by the template ---------------------------------------------------------------------
    ObjectHandle buttonAd, buttonContinue, buttonNo, buttonProgress;
    Handle<UISprite> spriteMoney;
    Handle<UILabel> labelMoney;
    Handle<UILabel> labelDia;  // the diamond reward
    Handle<UILabel> labelButton, labelButtonNext;
    ObjectHandle fxObj;  // the glow once the reward is taken
    ObjectHandle downRoot, midRoot;
    Handle<UILabel> labelProgress;
    // The road's fill bar (kept apart by name from the step count `progress`).
    Handle<UISprite> progressBar;
    Handle<UITexture> rewardTex;        // the rendered court
    ObjectHandle diamondTex, sceneTex;  // the two small reward pictures at the bar's end
    ObjectHandle sceneMid, diamondMid;  // their captions
    ObjectHandle diamondPic;            // the diamonds that grow when the road is complete
    // Scale, position and rotation of the reward picture as it grows.
    Handle<UITweener> tween0, tween1, tween2;
    ObjectHandle coinRoot;  // where the flying coins start

    // --- state ------------------------------------------------------------------------------------
    int id = 0;  // the court to win, 0 for diamonds
    int progress = 0, maxNum = 1;
    bool isStartShow = false;
    bool isOpen = false;  // the reward was taken
    bool isAdone = false;

    void Set(int id, int progress, int maxNum);
    void AdAction();
    void CloseAction() override;
    void ShowNo();

    // The fill shown for a road fraction (0 to 1): the bar and its whole percent.
    void ShowProgressValue(float value);

private:
    Routine Opening();
    void AdDone();
    VideoReward video_;
    int shownPercent_ = -1;
};

}  // namespace rr
