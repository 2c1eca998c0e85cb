#pragma once
// The base of every full-screen menu. The shell makes each menu once, at start-up, and calls
// OnEnter every time it is chosen (including when it is already shown: menus rebuild what they
// show there) and OnExit when another is chosen.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/base/E_HeaderType.h"

namespace rr {

class ControlStateController;
class ShellHeader;

class ShellMenu : public Component {
public:
    E_HeaderType headerType = E_HeaderType::None;
    ShellHeader* header = nullptr;  // set by the shell; headers live as long as the shell
    int headerIndex = 0;
    bool dontSlide = false;
    Handle<ControlStateController> mainController;
    E_HeaderType subHeaderType = E_HeaderType::None;
    ShellHeader* subHeader = nullptr;
    int subHeaderIndex = 0;

    virtual void Init() {}
    virtual void OnEnter();
    virtual void OnExit();
    virtual void Refresh() {}

    ControlStateController* Controller() const;
    // Shown and not on its way out: buttons act only then.
    bool IsInteractive() const;
};

}  // namespace rr
