/*
 * Keeps object builders in one process-wide map by path and runs them to make trees in the current
 * scene.
 */
#include "engine/scene/Resources.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rr {
namespace {
std::map<std::string, Prefab, std::less<>>& Registry() {
    static std::map<std::string, Prefab, std::less<>> r;
    return r;
}
}  // namespace

void Resources::Register(std::string path, std::function<GameObject*(Transform*)> build) {
    // Copies the path, since the next line moves it into the map key.
    Prefab p{path, std::move(build)};
    Registry()[std::move(path)] = std::move(p);
}

void Resources::Unregister(std::string_view path) {
    auto it = Registry().find(path);
    if (it != Registry().end()) Registry().erase(it);
}

bool Resources::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

const Prefab* Resources::Load(std::string_view path) {
    auto it = Registry().find(path);
    // Map nodes stay put, so this pointer holds until the path is unregistered or Clear runs;
    // registering the path again changes the prefab behind it.
    return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Resources::Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab || !prefab->build) return nullptr;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // Batches nest: if a builder instantiates another prefab, depth goes 1, 2, 1, 0 and the queued
    // components wake only at 0.
    scene->BeginBatch();
    GameObject* root = prefab->build(parent);
    scene->EndBatch();
    return root;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    const Prefab* p = Load(path);
    if (!p) {
        Log::Warn("no resource at '", path, "'");
        return nullptr;
    }
    return Instantiate(p, parent);
}

size_t Resources::Count() { return Registry().size(); }
void Resources::Clear() { Registry().clear(); }

}  // namespace rr
