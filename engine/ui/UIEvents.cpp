#include "engine/ui/UIEvents.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITraverse.h"

namespace rr {
namespace {
UIEventSystem* g_current = nullptr;

// Finds an object by id among the living: a pressed button may be destroyed mid-press.
bool Alive(GameObject* o, uint64_t id) {
    if (!o) return false;
    Scene* s = Scene::Current();
    bool found = false;
    if (s) s->ForEachObject([&](GameObject* x) { found = found || (x == o && x->id() == id && !x->destroyPending()); });
    return found;
}
}  // namespace

UIRect UICollider::worldRect() const {
    if (size.x <= 0 || size.y <= 0) {
        if (auto* w = GetComponent<UIWidget>()) return w->worldBounds();
        return {0, 0, 0, 0};
    }
    const Mat4& m = gameObject()->transform()->localToWorldMatrix();
    UIRect b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 4; ++i) {
        float x = center.x + ((i & 1) ? 0.5f : -0.5f) * size.x, y = center.y + ((i & 2) ? 0.5f : -0.5f) * size.y;
        Vec3 p = m.MultiplyPoint3x4({x, y, 0});
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

UIEventListener* UIEventListener::Get(GameObject* obj) {
    if (auto* l = obj->GetComponent<UIEventListener>()) return l;
    if (!obj->GetComponent<UICollider>()) obj->AddComponent<UICollider>();
    return obj->AddComponent<UIEventListener>();
}

UIEventSystem* UIEventSystem::Current() { return g_current; }
void UIEventSystem::Awake() { g_current = this; }
void UIEventSystem::OnDestroy() {
    if (g_current == this) g_current = nullptr;
}

UIRoot* UIEventSystem::root() const { return GetComponent<UIRoot>(); }

GameObject* UIEventSystem::HitTest(Vec2 p) const {
    GameObject* best = nullptr;
    UIVisit bestVisit{};
    UITraverse(gameObject(), [&](const UIVisit& v) {
        auto* c = v.object->GetComponent<UICollider>();
        if (!c || !c->enabled() || !v.clip.Contains(p) || !c->worldRect().Contains(p)) return;
        if (!best || !UIDrawsBefore(v, bestVisit)) {
            best = v.object;
            bestVisit = v;
        }
    });
    return best;
}

bool UIEventSystem::IsPointerOverUI() const {
    if (pressed_) return true;
    UIRoot* r = root();
    return r && HitTest(r->ScreenToLayout(Input::mousePosition())) != nullptr;
}

template <typename F> void UIEventSystem::Send(GameObject* o, F&& f) {
    // Copy: a handler may add or remove components.
    std::vector<UIInteractive*> targets;
    for (auto& c : o->components())
        if (auto* i = dynamic_cast<UIInteractive*>(c.get()); i && i->isActiveAndEnabled()) targets.push_back(i);
    for (auto* t : targets)
        if (!t->destroyed()) f(t);
}

UIInteractive* UIEventSystem::FindDragTarget(GameObject* o) const {
    for (Transform* t = o->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* i = dynamic_cast<UIInteractive*>(c.get()); i && i->isActiveAndEnabled() && i->WantsDrag())
                return i;
    return nullptr;
}

void UIEventSystem::Update() {
    UIRoot* r = root();
    if (!r) return;
    const Vec2 px = Input::mousePosition();
    if (pressed_ && !Alive(pressed_, pressedId_)) {
        pressed_ = nullptr;
        dragTarget_ = nullptr;
        dragging_ = false;
    }
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = HitTest(r->ScreenToLayout(px));
        pressedId_ = pressed_ ? pressed_->id() : 0;
        dragging_ = false;
        dragTarget_ = nullptr;
        pressPx_ = lastPx_ = px;
        if (pressed_) Send(pressed_, [](UIInteractive* i) { i->OnPress(true); });
    }
    if (pressed_ && Input::GetMouseButton(0)) {
        if (!dragging_ && (px - pressPx_).Magnitude() > dragThresholdPixels) {
            dragTarget_ = FindDragTarget(pressed_);
            dragTargetObjId_ = dragTarget_ ? dragTarget_->gameObject()->id() : 0;
            if (dragTarget_) {
                dragging_ = true;
                dragTarget_->OnDragStart();
            }
        }
        if (dragging_ && dragTarget_ && Alive(dragTarget_->gameObject(), dragTargetObjId_) && px != lastPx_) {
            dragTarget_->OnDrag((px - lastPx_) * (1.f / r->pixelsPerUnit()));
        }
    }
    lastPx_ = px;
    if (Input::GetMouseButtonUp(0) && pressed_) {
        GameObject* o = pressed_;
        Send(o, [](UIInteractive* i) { i->OnPress(false); });
        if (dragging_) {
            if (dragTarget_ && Alive(dragTarget_->gameObject(), dragTargetObjId_)) dragTarget_->OnDragEnd();
        } else if (Alive(o, pressedId_) && HitTest(r->ScreenToLayout(px)) == o) {
            if (onAnyClick) onAnyClick(o);
            if (Alive(o, pressedId_)) Send(o, [](UIInteractive* i) { i->OnClick(); });
        }
        pressed_ = nullptr;
        dragTarget_ = nullptr;
        dragging_ = false;
    }
}

}  // namespace rr
