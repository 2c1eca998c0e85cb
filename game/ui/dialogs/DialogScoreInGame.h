#pragma once
// The card after each point that does not end the match: both scores on the teams' plates (they
// pop in), the match clock, and who scored, told by a word and an icon as well as by colour.
// Continue starts the next point behind the versus curtain (after an interstitial when one is
// ready); leave asks first, then goes back to the start screen. Each path runs once: a second
// tap, or a tap on the other button while the first is under way, does nothing.
#include <functional>

#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class UILabel;
class UISprite;

class DialogScoreInGame : public UIDialog {
public:
    std::function<void()> _action;  // the next point
    Handle<UILabel> labelScore0, labelScore1, labelTime;
    Handle<UISprite> spriteBg0, spriteBg1;
    ObjectHandle backObj;  // the leave button
    ObjectHandle scBg;     // the player's team scored
    ObjectHandle lossBg;   // the opponents scored
    bool isClose = false;
    bool isReturn = false;

    void Set(std::function<void()> action, int score0, int score1);
    // Continue.
    void CloseAction() override;
    // Leave.
    void BackAction();
    // The leave prompt's yes.
    void Back();

private:
    void FinalClose();
};

// The team plates of the score cards: "UI_zhanDou_deFen_di_" and the role's resource without
// "BM_"; empty when the role is unknown.
std::string ScoreBgSprite(int roleId);
// Puts the plates of the player's (skinIdPlayer) and the opponents' (skinIdEnemy) roles on the two
// sprites; a sprite whose plate is unknown keeps its own.
void SetScoreBackgrounds(UISprite* bg0, UISprite* bg1);

}  // namespace rr
