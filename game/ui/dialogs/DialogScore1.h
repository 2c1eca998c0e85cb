#pragma once
// The final score card of a league match: won, lost or drawn (a word and an icon as well as the
// colour), the final score on the teams' plates, and the sudden-death look when the match went
// into it. It stands for 2 s (continue closes it sooner), stopping the match clock meanwhile, then
// hands over: a draw plays on in sudden death behind the versus curtain; a win leads to the
// level's video offer, the card chest or the progress chest; a loss to the result card.
//
// Where the screen it hands over to is not part of the game (its layout is not registered), the
// card goes back to the start screen through the curtain instead, so the player is never left on
// an empty court.
#include <functional>

#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class UILabel;
class UISprite;

class DialogScore1 : public UIDialog {
public:
    static constexpr float kShowSeconds = 2.f;

    ObjectHandle bg0;              // the draw look
    ObjectHandle bg1;              // the normal look
    ObjectHandle bg2;              // the sudden-death look
    ObjectHandle winObj, lossObj;  // the result's word and icon (a draw shows neither)
    Handle<UILabel> labelScore0, labelScore1;
    Handle<UISprite> spriteBg0, spriteBg1;
    int _score0 = 0, _score1 = 0;
    std::function<void()> _action;  // the league mode's continuation for this result
    bool isDraw = false;
    bool _isWin = false;

    void Set(bool isWin, std::function<void()> action, int score0, int score1, bool isDrawMode);
    void CloseAction() override;

private:
    bool isClose_ = false;
};

}  // namespace rr
