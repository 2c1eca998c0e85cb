#pragma once
// The league summary after a won match: the final score, the progress toward the next court, the
// six places of the league table around the player, the stars and money this win earned with a
// video that makes them five times as much, the promotion when the player has reached first
// place below the top league, and the ways out: the start menu or the ball shop.
//
// Its course: the opening (the three sections revealed in turn) -> the offer (video, or "no
// thanks" after 3 s; continue at once without a video) -> the rewards shown (coins fly to the
// money, the earned figures count down, the player's row moves to its new place, a promotion
// pays its reward and starts the next league) -> leaving through the curtain. Continue or shop
// pressed before the rewards are shown show them first; a further press leaves.
//
// Everything it pays is paid once, when earned: the win itself was booked by the league mode
// before the card opened; the video books it four more times in its callback (a callback after
// the card has gone pays nothing), and the promotion pays when it is shown, or at the latest when
// the player leaves.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class RankLeagueResult;
class UILabel;
class UISprite;
class UITweener;

class DialogResultProgress : public UIDialog {
public:
    static constexpr const char* kPath = "UI/Dialog/DialogResultProgressNew";
    static constexpr int kRows = 6;
    static constexpr float kRowStep = 74.f;
    // Where continue goes when the shop button stands above it (the shop at the mirror place).
    static constexpr float kContinueLow = -48.f;

    static constexpr int kOpponents = 9;

    ObjectHandle root;               // parent of the table rows
    int oldRank = 10, nowRank = 10;  // the league place before the match and now
    // The opponents as they stood when the card opened (a promotion draws new ones meanwhile).
    std::array<std::string, kOpponents> aiName{};
    std::array<int, kOpponents> flag{}, icon{};
    std::vector<Handle<RankLeagueResult>> itemList;
    std::array<Vec3, kRows> pos{};
    std::vector<ObjectHandle> bg;  // the background that streams past while rows move
    ObjectHandle buttonAd, buttonNo, buttonContinue, buttonShop;
    Handle<UISprite> progress;
    Handle<UILabel> labelProgress;
    std::array<ObjectHandle, 3> card{};
    std::array<ObjectHandle, 4> bgTex{};  // the courts to earn, then the diamonds
    ObjectHandle bgLight;
    Handle<UISprite> spriteMoney;
    Handle<UILabel> labelMoney;
    Handle<UISprite> spriteStar;
    Handle<UILabel> labelStar;
    Handle<UISprite> spriteLevel;
    Handle<UILabel> labelLevelName, labelLevelReward;
    Handle<UILabel> labelReward0;  // stars earned
    Handle<UISprite> spriteMoneyReward;
    Handle<UILabel> labelReward1;  // money earned
    ObjectHandle progressRoot, midRoot, downRoot;
    Handle<UILabel> labelInfo;
    Handle<UITweener> upgradeTween;
    Handle<UILabel> labelUpgrade;  // the promotion banner's league
    bool isNewDialog = true;
    ObjectHandle newRoot;
    Handle<UISprite> spriteBg0, spriteBg1;
    Handle<UILabel> labelScore0, labelScore1;
    int levelRewardNum = 0;
    bool isStartShow = false;
    float preRatio = 0.f, ratio = 0.f;
    bool isUpdate = false;
    int animIndex = 0;
    int playerIndex = 0;
    bool isClose = false;
    bool isStart = true;
    bool isOpenAd = false;

    void Set();
    void AdAction();
    void NoAction();
    void CloseAction() override;
    void ShopAction();

    // Whether this win earned promotion (first place below the top league), and whether it has
    // been paid.
    bool PromotionDue() const { return promotion_; }
    bool PromotionPaid() const { return upgraded_; }

private:
    void SetInit(int delta, int place, int len);
    Routine AnimShow();
    void UpdateProgress();
    void ShowRatio(float value);
    void AdInit();
    void ShowContinue();
    void SetContinue(bool show, bool isSp);
    void AdDone();
    void UpdateInfo();
    Routine ReduceMoneyAndExp();
    void ShowMidAnim();
    void ShowUgrade();
    Routine StartAnim();
    void FinishUp();
    void FinishDown();
    void LeaveGame();
    void DelayClose();
    static void FinalBack(DialogResultProgress* d, bool toStart);
    bool ShopOpen() const;
    RankLeagueResult* Row(int i) const;

    bool promotion_ = false, upgraded_ = false;
    int shownProgress_ = -1, shownStars_ = -1, shownMoney_ = -1, shownReward0_ = -1, shownReward1_ = -1;
};

}  // namespace rr
