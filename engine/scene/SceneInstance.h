#pragma once
// The static `Instance` through which the game reaches its managers, made safe:
//
//   class GameManager : public Component {
//   public:
//       static inline SceneInstance<GameManager> Instance;
//       void Awake() override { Instance.Set(this); }
//   };
//   ...
//   if (GameManager* gm = GameManager::Instance) gm->...;
//
// An instance belongs to its scene: it answers only while its component is alive and its scene
// is the current one, and it resolves to nothing once its object goes (nothing to clear in
// OnDestroy, no list of globals for a test or a restart to reset). Each scene keeps its own: a
// second scene with its own manager does not take the first one's place, and making the first
// current again finds it again.
//
// Main thread only. A read is one handle resolution while the same scene stays current.
#include <cstdint>
#include <typeinfo>

#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace rr {

template <typename T> class SceneInstance {
public:
    // Makes `c` the instance of its scene (a later Set in the same scene replaces it).
    void Set(T* c) {
        if (!c) return;
        Scene* scene = c->gameObject()->scene();
        scene->SetInstance(typeid(T), Handle<Component>(c));
        cache_ = c;
        cacheScene_ = scene->serial();
    }
    // Whether `c` is its scene's instance, alive or going (true inside its own OnDestroy, where
    // Get() already answers nothing).
    bool Is(const T* c) const {
        return c && c->gameObject()->scene()->GetInstance(typeid(T)).Refers(c);
    }
    // Clears it when it is `c` (a stale component must not clear a newer one).
    void Clear(const T* c) {
        if (!Is(c)) return;
        c->gameObject()->scene()->SetInstance(typeid(T), {});
        cache_.Reset();
    }

    T* Get() const {
        Scene* cur = Scene::Current();
        if (!cur) return nullptr;
        if (cacheScene_ == cur->serial())
            if (T* t = cache_.Get()) return t;
        // Another scene is current, or the cached one went: ask the current scene.
        cache_ = static_cast<T*>(cur->GetInstance(typeid(T)).Get());
        cacheScene_ = cur->serial();
        return cache_.Get();
    }
    operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor): reads as the pointer it was
    T* operator->() const { return Get(); }

private:
    mutable Handle<T> cache_;
    mutable uint64_t cacheScene_ = 0;
};

}  // namespace rr
