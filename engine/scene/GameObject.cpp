#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace rr {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this), slot_(detail::ObjectSlots().Acquire(this)) {}

GameObject::~GameObject() {
    // Components first (they are members and would go after this body): their handles are
    // released while the object's own slot still says what it was.
    components_.clear();
    detail::ObjectSlots().Release(slot_);
}

void GameObject::SetName(std::string n) {
    if (n == name_) return;
    scene_->UnindexName(this);
    name_ = std::move(n);
    scene_->IndexName(this);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* s = Scene::Current();
    if (!s) {
        Log::Error("no scene to create '", name, "' in");
        return nullptr;
    }
    return s->CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj, float delaySeconds) {
    if (obj) obj->scene_->Destroy(obj, delaySeconds);
}

void GameObject::Destroy(Component* comp) {
    if (comp) comp->gameObject_->scene_->Destroy(comp);
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* s = Scene::Current();
    return s ? s->Find(name) : nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // Handles find it from now on, unless its object is already on its way out.
    if (!destroyPending_) detail::ComponentSlots().Set(raw->slot_, raw);
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    scene_->Register(raw);
    return raw;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->OnActiveChanged(this, now);
    if (activeInHierarchy_ != now) return;  // a hook changed it again and handled the subtree
    // Over a copy, since an enable hook may re-parent children. The copies of every level share
    // one stack that keeps its capacity: showing an effect (activating its tree) happens many
    // times a match and must not allocate. Read by index, as deeper levels may grow it.
    static std::vector<Transform*> stack;
    const size_t from = stack.size();
    stack.insert(stack.end(), transform_.children().begin(), transform_.children().end());
    const size_t to = stack.size();
    for (size_t i = from; i < to; ++i) stack[i]->gameObject()->RefreshActive(activeInHierarchy_);
    stack.resize(from);
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* k : transform_.children()) k->gameObject()->SetLayerRecursively(layer);
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    bool any = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_ && c->ReceiveMessage(method, arg)) any = true;
    }
    return any;
}

bool GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg) {
    if (!activeInHierarchy_) return false;
    bool any = SendMessage(method, arg);
    std::vector<Transform*> kids = transform_.children();
    for (Transform* k : kids)
        if (k->gameObject()->BroadcastMessage(method, arg)) any = true;
    return any;
}

}  // namespace rr
