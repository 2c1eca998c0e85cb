#pragma once
// A scene object: a name, an active flag, a layer, a transform and its components. The scene
// owns every object; Destroy is deferred to the end of the frame and takes the children along.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace rr {

class Scene;

class GameObject {
public:
    // Creates an object in the current scene, optionally under a parent (local values kept).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or after a delay in scaled time).
    static void Destroy(GameObject* obj, float delaySeconds = 0.f);
    static void Destroy(Component* comp);
    // The first active object with that name, or nothing.
    static GameObject* Find(std::string_view name);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n);
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool destroyPending() const { return destroyPending_; }
    Scene* scene() const { return scene_; }
    uint64_t id() const { return id_; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> v;
        GetComponentsInChildren<T>(v, includeInactive);
        return v;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named handler on every component of this object; false when none had one.
    bool SendMessage(std::string_view method, const MessageArg& arg = {});
    // Also on every active descendant.
    bool BroadcastMessage(std::string_view method, const MessageArg& arg = {});

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend detail::SlotTable::Key detail::KeyOf(const GameObject*);
    GameObject(Scene* scene, std::string name);
    Component* Attach(std::unique_ptr<Component> c, uint8_t hooks);
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    uint64_t id_ = 0;
    size_t sceneIndex_ = 0;
    detail::SlotTable::Key slot_;
};

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = c.get();
    Attach(std::move(c), detail::HookMask<T>());
    return raw;
}

template <typename T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
        if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace rr
