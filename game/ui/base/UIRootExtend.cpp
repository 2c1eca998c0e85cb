/*
 * Recomputes the root's layout height at waking and whenever a frame finds the screen size
 * different from the one last applied.
 */
#include "game/ui/base/UIRootExtend.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRoot.h"

namespace rr {

void UIRootExtend::Awake() {
    root = GetComponent<UIRoot>();
    Apply();
}

void UIRootExtend::Update() {
    if (Input::screenWidth() != screenW_ || Input::screenHeight() != screenH_) Apply();
}

void UIRootExtend::Apply() {
    // Recorded before the root check, so an object without a root does not call Apply again every
    // frame.
    screenW_ = Input::screenWidth();
    screenH_ = Input::screenHeight();
    if (!root) return;
    root->manualWidth = ManualWidth;
    root->manualHeight = ManualHeight;
    root->overrideHeight = UIRoot::ComputeLayout(screenW_, screenH_, ManualWidth, ManualHeight).height;
}

}  // namespace rr
