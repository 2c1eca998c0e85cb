/*
 * Turns the mouse's position and button into press, drag and click calls on the interface's
 * components. Update runs the stages in order, press, drag, release, so a button going down and up
 * within one frame still clicks. A press stores the object hit and its root; later stages work
 * from those handles, which read as empty once their object is gone. Hit tests go from the screen
 * through the roots to colliders, and Send passes each event to the components of the object.
 */
#include "engine/ui/UIEvents.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITraverse.h"

namespace rr {

UIRect UICollider::worldRect() const {
    if (size.x <= 0 || size.y <= 0) {
        if (auto* w = GetComponent<UIWidget>()) return w->worldBounds();
        return {0, 0, 0, 0};
    }
    const Mat4& m = gameObject()->transform()->localToWorldMatrix();
    // Starts inside out so that the first corner replaces all four sides. Bit 0 of i picks left or
    // right, bit 1 bottom or top; a 2 by 2 box turned by 45 degrees gives bounds about 2.83 wide.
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

UIEventSystem* UIEventSystem::Current() {
    // Kept by the scene's serial: the player's steering asks every frame, and the look-up casts
    // each of the scene's systems. A scene keeps its systems until it goes, and a scene made
    // later (even at the same address) has another serial; none found is looked for again.
    static UIEventSystem* cached = nullptr;
    static uint64_t cachedSerial = 0;
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    if (cached && cachedSerial == s->serial()) return cached;
    cached = s->FindService<UIEventSystem>();
    cachedSerial = s->serial();
    return cached;
}

void UIEventSystem::AddRoot(UIRoot* root) {
    // Erasing keeps the order of the remaining roots, which FirstRoot and HitTestScreen both read
    // as the order of making.
    std::erase_if(roots_, [](const Handle<UIRoot>& h) { return !h; });
    if (root && root->gameObject()->scene() == &scene_) roots_.push_back(root);
}

UIRoot* UIEventSystem::FirstRoot() const {
    for (const auto& h : roots_)
        if (UIRoot* r = h.Get()) return r;
    return nullptr;
}

GameObject* UIEventSystem::HitTest(const UIRoot* root, Vec2 p) {
    GameObject* best = nullptr;
    UIVisit bestVisit{};
    UITraverse(root->gameObject(), [&](const UIVisit& v) {
        auto* c = v.object->GetComponent<UICollider>();
        if (!c || !c->enabled() || !v.clip.Contains(p) || !c->worldRect().Contains(p)) return;
        // On a tie in draw order the object visited later wins.
        if (!best || !UIDrawsBefore(v, bestVisit)) {
            best = v.object;
            bestVisit = v;
        }
    });
    return best;
}

GameObject* UIEventSystem::HitTestScreen(Vec2 px) const {
    // The root made last is drawn last: it is looked at first.
    for (size_t i = roots_.size(); i-- > 0;) {
        const UIRoot* r = roots_[i].Get();
        if (!r || !r->isActiveAndEnabled()) continue;
        if (GameObject* hit = HitTest(r, r->ScreenToLayout(px))) return hit;
    }
    return nullptr;
}

bool UIEventSystem::IsPointerOverUI() const {
    // A press that began on the UI keeps the pointer even after it slides off every collider.
    if (pressed_) return true;
    return HitTestScreen(Input::mousePosition()) != nullptr;
}

template <typename F> void UIEventSystem::Send(GameObject* o, F&& f) {
    // Copy: a handler may add or remove components. Handlers do not nest (a press is handled
    // before the next begins), so one scratch list serves every send.
    auto& targets = sendScratch_;
    targets.clear();
    for (auto& c : o->components())
        if (auto* i = dynamic_cast<UIInteractive*>(c.get()); i && i->isActiveAndEnabled()) targets.push_back(i);
    // Each handle is resolved just before its call, so a component destroyed by an earlier handler
    // is skipped.
    for (auto& h : targets)
        if (UIInteractive* t = h.Get()) f(t);
}

// Starts at the pressed object itself, so its own drag taker comes before a parent's.
UIInteractive* UIEventSystem::FindDragTarget(GameObject* o) const {
    for (Transform* t = o->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* i = dynamic_cast<UIInteractive*>(c.get()); i && i->isActiveAndEnabled() && i->WantsDrag())
                return i;
    return nullptr;
}

void UIEventSystem::Update(float) {
    const Vec2 px = Input::mousePosition();
    if (!pressed_) {
        pressed_.Reset();  // a destroyed button ends the press
        dragTarget_.Reset();
        dragging_ = false;
    }
    if (Input::GetMouseButtonDown(0)) {
        GameObject* hit = HitTestScreen(px);
        // A press on empty space stores nothing here, and the drag and release stages are then
        // skipped.
        pressed_ = hit;
        pressRoot_ = hit ? hit->GetComponentInParent<UIRoot>() : nullptr;
        dragging_ = false;
        dragTarget_.Reset();
        pressPx_ = lastPx_ = px;
        if (hit) Send(hit, [](UIInteractive* i) { i->OnPress(true); });
    }
    if (GameObject* p = pressed_.Get(); p && Input::GetMouseButton(0)) {
        if (!dragging_ && (px - pressPx_).Magnitude() > dragThresholdPixels) {
            // With no taker dragging_ stays false: the search repeats on later frames, and a
            // release over the same object still counts as a click.
            UIInteractive* target = FindDragTarget(p);
            dragTarget_ = target;
            if (target) {
                dragging_ = true;
                target->OnDragStart();
            }
        }
        UIRoot* r = pressRoot_.Get();
        // The step is measured from the previous frame, not from the press, and turned into layout
        // units: 10 pixels at 2 pixels per unit give 5.
        if (UIInteractive* t = dragTarget_.Get(); dragging_ && t && r && px != lastPx_)
            t->OnDrag((px - lastPx_) * (1.f / r->pixelsPerUnit()));
    }
    lastPx_ = px;
    if (Input::GetMouseButtonUp(0) && pressed_) {
        GameObject* o = pressed_.Get();
        // Any handler below may destroy the object, so it is looked up again through this handle
        // before each later use.
        ObjectHandle held = o;
        Send(o, [](UIInteractive* i) { i->OnPress(false); });
        if (dragging_) {
            if (UIInteractive* t = dragTarget_.Get()) t->OnDragEnd();
        } else if (held && HitTestScreen(px) == held.Get()) {
            if (onAnyClick) onAnyClick(held.Get());
            if (GameObject* still = held.Get()) Send(still, [](UIInteractive* i) { i->OnClick(); });
        }
        pressed_.Reset();
        dragTarget_.Reset();
        dragging_ = false;
    }
}

}  // namespace rr
