#pragma once
// The full-screen transition over every switch between a menu and a match. Index 0 is a plain
// curtain: two halves close, hold, open. Index 1 is the versus screen before a match: the
// opponent's and the player's models (rendered on the model stage), names, colours and flags slide
// in, hold a second longer and slide out. The shell sets `doneAction` and starts it; the action
// runs while the screen is covered (it switches the menu). The hold counts game time, the final
// hide real time; at the end the game's time scale is 1 again.
//
// While it plays it takes every touch: nothing under the curtain reacts.
#include <array>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class FakeManager;
class FitScaleBg;
class TweenAlpha;
class TweenPosition;
class UILabel;
class UISprite;
class UITexture;
class UITweener;

class ChangeUI : public Component {
public:
    Handle<TweenPosition> bg01Tween, bg02Tween;  // the curtain halves
    Handle<TweenPosition> bg03Tween, bg04Tween;  // the versus halves
    Handle<TweenAlpha> bg05Tween;                // the versus backdrop
    std::array<Handle<UISprite>, 2> spriteIcon{};  // 0 the opponent, 1 the player
    std::array<Handle<UISprite>, 2> spriteBg{};
    ObjectHandle vsObj;
    Handle<FitScaleBg> fitScale;  // the versus look's fit to the screen
    std::array<Handle<UITexture>, 2> modeTex{};
    std::array<Handle<UILabel>, 2> leagueName{};
    std::array<Handle<UISprite>, 2> leagueFlag{};
    ObjectHandle curtainRoot, versusRoot;  // the two looks, shown one at a time

    std::function<void()> doneAction;
    int index = 0;
    float fTime = 0.f;
    bool isHide = false;

    void Update() override;

    void InitAnima(bool isDelay, int index);
    void Hide();
    // From the start until the hide: the shell drops clicks and the back key meanwhile.
    bool IsPlaying() const { return playing_; }

private:
    void playAnima();
    void Disappear();
    void LeagueSet();
    float HoldSeconds() const;
    float OutSeconds() const;
    bool playing_ = false;
};

}  // namespace rr
