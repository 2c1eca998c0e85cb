/*
 * Passes a header's entering and leaving on to its controller's animations and switches the tab
 * looks; without a controller, entering and leaving do nothing.
 */
#include "game/ui/base/ShellHeader.h"

#include "engine/scene/GameObject.h"
#include "game/ui/base/ControlStateController.h"

namespace rr {

ControlStateController* ShellHeader::Controller() const { return mainController.Get(); }

void ShellHeader::OnEnter() {
    if (ControlStateController* c = Controller()) c->BringIn();
}

void ShellHeader::OnExit() {
    if (ControlStateController* c = Controller()) c->Dismiss();
}

// An index outside the lists, such as -1, leaves every tab plain.
void ShellHeader::SetActiveTabIndex(int index) {
    for (size_t i = 0; i < TabForegrounds.size(); ++i)
        if (GameObject* o = TabForegrounds[i].Get()) o->SetActive(static_cast<int>(i) == index);
    for (size_t i = 0; i < TabInactiveStates.size(); ++i)
        if (GameObject* o = TabInactiveStates[i].Get()) o->SetActive(static_cast<int>(i) != index);
}

}  // namespace rr
