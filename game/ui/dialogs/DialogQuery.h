#pragma once
// The yes / no prompt, in four layouts that carry their own wording: the rating prompt
// ("UI/Dialog/DialogRate"), the exit prompt of the start screen ("UI/Dialog/DialogExit"), the
// leave-the-match prompt ("UI/Dialog/DialogQuitGame") and a plain query ("UI/Dialog/DialogQuery").
// Yes closes, runs the caller's action, then does what the type asks: a rating is remembered and
// the store page opened, an exit quits the game. No and the back key only close.
#include <functional>

#include "game/ui/base/UIDialog.h"
#include "game/ui/dialogs/E_QuertyType.h"

namespace rr {

class DialogQuery : public UIDialog {
public:
    std::function<void()> yesAction;
    E_QuertyType type = E_QuertyType::Rate;

    void Set(E_QuertyType t, std::function<void()> action);
    void Set(E_QuertyType t);
    // Keeps nothing: the prompt stays a rating prompt.
    void Set() {}

    void YesAction();
    void NoAction();
    void CloseAction() override;
};

}  // namespace rr
