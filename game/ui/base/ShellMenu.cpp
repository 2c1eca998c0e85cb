/*
 * Slides a full-screen menu in and out through its state controller, or switches it at once when
 * dontSlide is set. A menu without a controller skips both transitions and counts as interactive,
 * so its buttons stay usable.
 */
#include "game/ui/base/ShellMenu.h"

#include "engine/scene/GameObject.h"
#include "game/ui/base/ControlStateController.h"

namespace rr {

ControlStateController* ShellMenu::Controller() const { return mainController.Get(); }

void ShellMenu::OnEnter() {
    if (ControlStateController* c = Controller()) {
        if (dontSlide) c->BringInImmediate(false);
        else c->BringIn();
    }
}

void ShellMenu::OnExit() {
    if (ControlStateController* c = Controller()) {
        if (dontSlide) c->DismissImmediate();
        else c->Dismiss();
    }
}

bool ShellMenu::IsInteractive() const {
    const ControlStateController* c = Controller();
    return !c || c->IsInteractive();
}

}  // namespace rr
