#pragma once
// Sizes the widget on its object to the whole screen in layout units: the layout height (taller
// than the reference on taller screens) and the width the screen's shape gives at that height.
// A collider that takes its rectangle from the widget then covers exactly the screen.
//
// Fitted when it wakes and again whenever its object is shown, so a window resized meanwhile is
// covered too.
#include "engine/scene/Component.h"

namespace rr {

class UIWidget;

class UIContainer : public Component {
public:
    // The reference layout the three layout components share.
    static inline int ManualWidth = 720;
    static inline int ManualHeight = 1280;

    UIWidget* widget = nullptr;  // on the same object

    void Awake() override;
    void OnEnable() override;
    // Fits the widget to the current screen.
    void Fit();
};

}  // namespace rr
