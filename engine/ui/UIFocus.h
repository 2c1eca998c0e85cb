#pragma once
// The keyboard's and the controller's way through a screen: the arrows (WASD, the stick, which the
// input layer turns into arrows while a screen has the keys) move a focus between the buttons of
// one screen, Return or Space (a controller's A) presses the focused one. The focus appears with
// the first arrow, so a mouse or touch player never sees it; the focused button grows a little.
//
// Only buttons a finger could press count: active, enabled, with an enabled collider, and not
// covered by another widget at their centre. The screen that has the keys is the caller's choice
// (the game gives the topmost dialog, else its menu), once a frame; main thread only.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"

namespace rr {

class GameObject;
class UIButton;

class UIFocusNavigator {
public:
    // One frame: reads the keys and moves or presses. `scope`: the screen with the keys, or
    // nothing (the focus is dropped).
    void Update(GameObject* scope);
    UIButton* focused() const;
    // The buttons that can take the focus on `scope` now (for tests and the caller's checks).
    void Candidates(GameObject* scope, std::vector<UIButton*>& out) const;
    // The best button from `from` toward `dir` among `all`; nothing when none lies that way.
    static UIButton* Next(UIButton* from, Vec2 dir, const std::vector<UIButton*>& all);

private:
    void SetFocus(UIButton* b);
    Handle<UIButton> focused_;
    ObjectHandle scope_;
    std::vector<UIButton*> scratch_;
};

}  // namespace rr
