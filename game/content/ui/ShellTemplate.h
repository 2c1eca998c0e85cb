#pragma once
// The shell's object under the UI root: the shell itself, the "popup" parent of every dialog, the
// curtain, the banner strip and the ad notice (the shot meter is the in-match screen's). Its
// Start makes the menus and the header from their templates, so those must be registered first
// (RegisterScreens).
namespace rr {

class GameObject;
class Transform;

struct ShellTemplate {
    static constexpr const char* kChangeUIPath = "UI/ChangeUI";
    static void Register();
    // Builds the shell under `uiRoot` and returns its object.
    static GameObject* Build(Transform* uiRoot);
};

}  // namespace rr
