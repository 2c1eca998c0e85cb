#pragma once
// Gives the UI root on its object the design height of the taller-screen rule for its own
// reference size (720 x 1280 unless set otherwise): the layout keeps its full width and gains
// height on taller screens. Applied when it wakes and again when the screen changes shape (a
// window being resized).
#include "engine/scene/Component.h"
#include "game/ui/base/UIContainer.h"

namespace rr {

class UIRoot;

class UIRootExtend : public Component {
public:
    int ManualWidth = UIContainer::ManualWidth;
    int ManualHeight = UIContainer::ManualHeight;
    UIRoot* root = nullptr;  // the root scaler on the same object, if any

    void Awake() override;
    void Update() override;
    void Apply();

private:
    int screenW_ = 0, screenH_ = 0;
};

}  // namespace rr
