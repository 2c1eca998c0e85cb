#pragma once
// The building blocks every menu, dialog and list item is made of, in the game's look: deep navy
// panels with a lighter rim over a dimmed game, orange primary and teal secondary buttons that
// shrink while pressed, bold white text with a dark outline, pop-ups that overshoot a little and
// settle. Templates build their trees with these so that every screen reads as one game.
//
// Depths: widgets are drawn by panel depth, then widget depth. Menus sit at kMenuDepth, the top
// bar above them, dialogs from kDialogDepth up (the shell raises each new one above the last),
// the curtain above everything.
#include <functional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace rr {

class ControlStateController;
class GameObject;
class Transform;
class UIButton;
class UITweener;

namespace uikit {

inline constexpr int kMenuDepth = 100;
inline constexpr int kHudDepth = 80;
inline constexpr int kTopBarDepth = 300;
inline constexpr int kDialogDepth = 500;
inline constexpr int kCurtainDepth = 900;

// The look's colours.
inline constexpr Color4 kNavy = Color4::FromBytes(0x1B, 0x2A, 0x4A, 255);
inline constexpr Color4 kOrange = Color4::FromBytes(0xFF, 0x8A, 0x1F, 255);
inline constexpr Color4 kTeal = Color4::FromBytes(0x19, 0xC3, 0xB3, 255);
inline constexpr Color4 kGold = Color4::FromBytes(0xFF, 0xD3, 0x4D, 255);
inline constexpr Color4 kRed = Color4::FromBytes(0xF0, 0x47, 0x4C, 255);
inline constexpr Color4 kGreen = Color4::FromBytes(0x42, 0xC9, 0x64, 255);
inline constexpr Color4 kSoftWhite = Color4::FromBytes(0xDD, 0xE6, 0xF5, 255);

// Text sizes in layout units (body at least 28, titles at least 48).
inline constexpr int kBody = 30;
inline constexpr int kSmall = 28;
inline constexpr int kTitle = 52;
inline constexpr int kHuge = 84;

GameObject* Node(const std::string& name, Transform* parent, Vec3 pos = {});
UISprite* Sprite(const std::string& name, Transform* parent, const std::string& sprite, float w, float h,
                 int depth, Vec3 pos = {}, UISprite::Type type = UISprite::Type::Simple);
UISprite* Sliced(const std::string& name, Transform* parent, const std::string& sprite, float w, float h,
                 int depth, Vec3 pos = {});
UILabel* Label(const std::string& name, Transform* parent, const std::string& text, int size, int depth,
               Vec3 pos = {}, Color4 color = Color4::White());

// A button: a sliced face ("ui_btn_orange", "ui_btn_teal", ...), an optional caption, the press
// feel, and a collider over its face. The object is named `name`: the bot presses buttons by
// their names, so keep them stable.
struct ButtonParts {
    GameObject* obj = nullptr;
    UIButton* button = nullptr;
    UISprite* face = nullptr;
    UILabel* caption = nullptr;
};
ButtonParts Button(const std::string& name, Transform* parent, const std::string& face, const std::string& text,
                   float w, float h, int depth, Vec3 pos, std::function<void()> onClick);
// A round icon button (close, back, settings): the icon on a small face.
ButtonParts IconButton(const std::string& name, Transform* parent, const std::string& icon, float size, int depth,
                       Vec3 pos, std::function<void()> onClick);

// Widget animations of a panel's bring-in (group 0) and dismiss (group 1).
template <typename T> T* AddTween(GameObject* o, int group, float duration, Ease ease, float delay = 0.f);

// The root of a dialog: a panel at kDialogDepth with a full-screen dim that takes every touch
// (nothing beneath reacts while a dialog is open), a window of w x h with the pop-in of the look
// (out-back scale and a fade in; a quick shrink and fade out), and its controller. Add the dialog
// component to the returned root last, after its contents.
struct DialogParts {
    GameObject* root = nullptr;
    Transform* window = nullptr;  // put the contents here (origin at the window's centre)
    UILabel* title = nullptr;
    ControlStateController* controller = nullptr;
};
DialogParts Dialog(const std::string& name, Transform* parent, float w, float h, const std::string& title);

// The root of a full-screen menu: a panel at `depth`, a controller that slides and fades the
// contents in (out-quad) and out; `fromBelow` slides them up from below instead of down from the
// top.
struct MenuParts {
    GameObject* root = nullptr;
    Transform* content = nullptr;
    ControlStateController* controller = nullptr;
};
MenuParts Menu(const std::string& name, Transform* parent, int depth, bool fromBelow = true, float slide = 120.f);

// The layout height of the current screen (720 wide, taller on taller screens).
float LayoutHeight();

}  // namespace uikit
}  // namespace rr

#include "engine/scene/GameObject.h"
#include "engine/ui/UITweener.h"

namespace rr::uikit {
template <typename T> T* AddTween(GameObject* o, int group, float duration, Ease ease, float delay) {
    auto* t = o->AddComponent<T>();
    t->tweenGroup = group;
    t->duration = duration;
    t->ease = ease;
    t->delay = delay;
    t->SetEnabled(false);
    return t;
}
}  // namespace rr::uikit

namespace rr::uikit {
// Wraps a button's action so that it does nothing unless the menu or dialog on `screenRoot` is
// shown and not on its way out, and no curtain is moving: clicks during a transition or on a
// closing dialog do nothing. The screen's component is looked up at the click, so the wrapper can
// be made while the template is still being built.
std::function<void()> Guarded(GameObject* screenRoot, std::function<void()> fn);

// A guarded button action that calls `method` on the screen component T of `root`, looked up at
// the click (the component is added after the buttons).
template <typename T> std::function<void()> Call(GameObject* root, void (T::*method)()) {
    ObjectHandle h = root;
    return Guarded(root, [h, method] {
        if (GameObject* r = h.Get())
            if (T* c = r->GetComponent<T>()) (c->*method)();
    });
}
}  // namespace rr::uikit
