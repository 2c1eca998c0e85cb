#pragma once
// The base of a tab strip shared by several menus (the shop's): entered and left with the menus
// that name it, one tab highlighted at a time.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class ControlStateController;

class ShellHeader : public Component {
public:
    Handle<ControlStateController> mainController;
    std::vector<ObjectHandle> TabForegrounds;     // the highlighted look of each tab
    std::vector<ObjectHandle> TabInactiveStates;  // its plain look

    virtual void Init() {}
    virtual void OnEnter();
    virtual void RefreshRedPoint() {}
    virtual void OnExit();
    virtual void SetActiveTabIndex(int index);

    ControlStateController* Controller() const;
};

}  // namespace rr
