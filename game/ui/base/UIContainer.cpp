#include "game/ui/base/UIContainer.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace rr {

void UIContainer::Awake() {
    widget = GetComponent<UIWidget>();
    if (!widget) widget = gameObject()->AddComponent<UIWidget>();
    Fit();
}

void UIContainer::OnEnable() { Fit(); }

void UIContainer::Fit() {
    if (!widget) return;
    // The taller-screen rule, with the width the screen's shape gives at that height.
    const UIRoot::LayoutSize l =
        UIRoot::ComputeLayout(Input::screenWidth(), Input::screenHeight(), ManualWidth, ManualHeight);
    widget->SetDimensions(l.width, l.height);
}

}  // namespace rr
