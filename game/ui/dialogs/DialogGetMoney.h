#pragma once
// "+n" diamonds flying to the top bar's money counter; closes itself after 1.7 s. The opener has
// already added the diamonds to the saved money and set the shell's stopUpdateMoney (so the top
// bar holds its old figure meanwhile); this dialog only shows them, and on closing lets the top
// bar copy the saved money again.
#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class UILabel;

class DialogGetMoney : public UIDialog {
public:
    static constexpr float kLife = 1.7f;

    // Set by the template; its parent carries the position animation that flies it.
    Handle<UILabel> labelInfo;

    void Set(int num);
    void CloseAction() override;
};

}  // namespace rr
