#pragma once
// The chest grid, opened after a league match in which a key was picked up and the third key is
// now held: nine chests, eight with diamonds and one with the grand prize (a character not yet
// owned, or the largest diamond sum). Three picks, three more for each watched video, up to all
// nine.
//
// The first two grids a player ever sees are scripted: on the first the grand prize comes with
// one of the first three picks, on the second with pick four to nine, whichever chests are
// tapped (the n-th chest opened shows the n-th reward). From the third on, each chest keeps its
// own shuffled reward.
//
// States: picking (the prompt shows the picks left) -> all picks used (the video offer, the
// continue after 3 s; or the continue alone) -> with a watched video, picking again.
#include <array>
#include <string>

#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"
#include "game/ui/dialogs/VideoReward.h"

namespace rr {

class CardItem;
class Transform;
class UILabel;
class UISprite;

class DialogOpenCard : public UIDialog {
public:
    static constexpr int kChests = 9;
    static constexpr const char* kChestPath = "UI/Item/cardItem";
    // The continue button's heights: high when it is alone, low under the video offer.
    static constexpr float kContinueHigh = -440.f;
    static constexpr float kContinueLow = -505.f;

    // --- set by the template ---------------------------------------------------------------------
    Handle<UILabel> labelMoney;
    Handle<UISprite> spriteMoney;
    Handle<UISprite> roleTex;        // the grand prize's character icon
    Handle<UILabel> labelCardMoney;  // the grand prize's diamonds; its parent is the diamond prize panel
    ObjectHandle cardRoot;
    ObjectHandle buttonAd, buttonContinue;
    ObjectHandle chooseObj;
    Handle<UILabel> labelChoose;
    std::array<ObjectHandle, 3> cardArry{};  // key icons: the picks left
    Handle<UILabel> labelContinue;
    Handle<UILabel> labelInfo;

    // --- state ------------------------------------------------------------------------------------
    std::array<int, kChests> rewardType{};  // 0 diamonds, 1 a character
    std::array<int, kChests> rewardNum{};   // the diamond sum, or the role id
    int showNum = 0;                        // chests opened
    int showAllNum = 3;                     // chests that may be opened: 3, 6 or 9
    bool isAddOpen = false;                 // the saved count of grids was advanced
    bool isSp = false;                      // a scripted grid
    bool isWin = false;
    std::array<Handle<CardItem>, kChests> itemArry{};
    std::array<ObjectHandle, kChests> boxArry{};
    // The figure the money label reaches once every count-up queued so far has run.
    int moneyShown = 0;

    void Set(bool isWin);
    void AdAction();
    void CloseAction() override;
    void CardShow(int index);
    bool CanShow() const { return showNum < showAllNum; }
    void ShowCoin(int moneyNum, int id, Transform* ts);
    void ShowContinue();
    void ReturnMenu();
    void FinalBack();

private:
    void AdDone();
    static void BackToStart();
    void ShowBar();
    void SetContinue(float y);
    VideoReward video_;
    bool leaving_ = false;
};

}  // namespace rr
