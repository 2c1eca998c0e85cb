#pragma once
// Templates of objects by resource path ("Actor/BM_Dragon", "UI/Dialog/..."). A template is a
// builder that makes a fresh object tree with its components. Loading an unknown path gives
// nothing: the caller logs and stops what needed it.
#include <functional>
#include <string>
#include <string_view>

namespace rr {

class GameObject;
class Transform;

struct Prefab {
    std::string path;
    // Builds the tree in the current scene, under `parent` when given, and returns its root.
    std::function<GameObject*(Transform* parent)> build;
};

class Resources {
public:
    static void Register(std::string path, std::function<GameObject*(Transform* parent)> build);
    static void Unregister(std::string_view path);
    static bool Has(std::string_view path);
    static const Prefab* Load(std::string_view path);
    // Builds a fresh copy. Awake runs after the whole tree exists, so components can find their
    // siblings and children in Awake. Nothing when the template is missing or fails.
    static GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
    // Load + Instantiate, logging a missing path once per call.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static size_t Count();
    static void Clear();
};

}  // namespace rr
