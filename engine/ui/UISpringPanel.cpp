/*
 * Glides an object to a local position while its clip region stays put. Begin adds or reuses the
 * component; Update calls Advance until it arrives, then switches the component off and reports,
 * while a drag ends the glide with no report. Jump moves in one step and stops a running glide.
 */
#include "engine/ui/UISpringPanel.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace rr {
namespace {
// Moves the object to `next` (local) and keeps its panel's clip region in place.
void MoveView(GameObject* obj, const Vec3& next) {
    Transform* t = obj->transform();
    const Vec3 cur = t->localPosition();
    t->SetLocalPosition(next);
    if (auto* panel = obj->GetComponent<UIPanel>()) {
        const Vec3 s = t->localScale();
        const Vec3 d = next - cur;
        // The move is measured in the parent's space, so the object's own scale is enough here,
        // not the lossy one.
        panel->clipOffset -= Vec2{s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y};
    }
}
}  // namespace

bool UISpringPanel::Advance(float dt) {
    const Vec3 cur = transform()->localPosition();
    Vec3 next = Vec3::LerpUnclamped(cur, target, 1.f - std::exp(-strength * dt));
    // Within 0.1 of a unit it lands exactly, which easing alone would not.
    const bool done = (next - target).SqrMagnitude() < 0.01f;
    if (done) next = target;
    MoveView(gameObject(), next);
    return done;
}

void UISpringPanel::Update() {
    if (const auto* sv = GetComponent<UIScrollView>(); sv && sv->isDragging()) {
        SetEnabled(false);
        return;
    }
    if (!Advance(Time::Delta(clock_))) return;
    SetEnabled(false);
    if (onFinished) {
        // The copy lets the callback call Begin on this object, which clears onFinished while it
        // runs.
        auto cb = onFinished;
        cb();
    }
}

UISpringPanel* UISpringPanel::Begin(GameObject* obj, const Vec3& pos, float strength) {
    auto* sp = obj->GetComponent<UISpringPanel>();
    if (!sp) sp = obj->AddComponent<UISpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void UISpringPanel::Jump(GameObject* obj, const Vec3& pos) {
    MoveView(obj, pos);
    if (auto* sp = obj->GetComponent<UISpringPanel>()) sp->SetEnabled(false);
}

}  // namespace rr
