#pragma once
// Start-up checks of the screen layouts. Each screen's template registers a check beside its
// builder: it builds the template once (under a parent that is then destroyed) and names every
// widget its code needs that is missing. A layout is found broken when the game starts, with the
// layout and the widget named, not when a player first opens it.
#include <functional>
#include <string>
#include <vector>

namespace rr {

class GameObject;

class ScreenCheck {
public:
    // `need` looks at a freshly built instance and appends "missing <widget>" lines to `problems`.
    using Need = std::function<void(GameObject* built, std::vector<std::string>& problems)>;
    static void Register(std::string path, Need need);
    static void Clear();
    // Builds each registered path, runs its check, destroys the instance: "<path>: <problem>".
    static std::vector<std::string> RunAll();

    // Helpers for checks: the object named `name` anywhere below `root` (inactive ones included).
    static GameObject* FindDeep(GameObject* root, const std::string& name);
    // Appends "missing <name>" for every name not found below `root`, and a line when `ok` is false.
    static void Require(GameObject* root, std::initializer_list<const char*> names, std::vector<std::string>& out);
};

}  // namespace rr
