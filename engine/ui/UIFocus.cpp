/*
 * Moves a keyboard focus between the buttons of one screen and clicks the focused one. Each Update
 * that has something to do gathers the usable buttons afresh and drops a focus that is no longer
 * among them, before it moves or clicks.
 */
#include "engine/ui/UIFocus.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRoot.h"

namespace rr {
namespace {
Vec2 Centre(const UIButton* b) {
    const auto* c = b->GetComponent<UICollider>();
    const UIRect r = c ? c->worldRect() : UIRect{};
    return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
}
// The object itself counts as below, and a null object is below nothing.
bool IsBelow(const GameObject* o, const GameObject* ancestor) {
    for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

void UIFocusNavigator::Candidates(GameObject* scope, std::vector<UIButton*>& out) const {
    out.clear();
    if (!scope || !scope->activeInHierarchy()) return;
    scope->GetComponentsInChildren<UIButton>(out, false);
    std::erase_if(out, [](UIButton* b) {
        if (!b->enabled() || !b->isEnabled) return true;
        const auto* c = b->GetComponent<UICollider>();
        if (!c || !c->enabled() || c->worldRect().Empty()) return true;
        const UIRoot* root = b->gameObject()->GetComponentInParent<UIRoot>();
        // The hit may be a child of the button with its own collider, so anything below the button
        // counts as uncovered.
        return !root || !IsBelow(UIEventSystem::HitTest(root, Centre(b)), b->gameObject());
    });
}

UIButton* UIFocusNavigator::Next(UIButton* from, Vec2 dir, const std::vector<UIButton*>& all) {
    const Vec2 f = Centre(from);
    UIButton* best = nullptr;
    float bestScore = 0;
    for (UIButton* b : all) {
        if (b == from) continue;
        const Vec2 d = Centre(b) - f;
        const float along = d.x * dir.x + d.y * dir.y;
        // Leaves out buttons behind or level with the current one, within one layout unit.
        if (along <= 1.f) continue;
        // Offset sideways from dir. Going right, a button at (100, 0) scores 100 and one at (60,
        // 40) scores 60 + 2 * 40 = 140, so the first wins.
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats a nearer button far off to the side.
        const float score = along + 2.f * across;
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    return best;
}

UIButton* UIFocusNavigator::focused() const { return focused_.Get(); }

void UIFocusNavigator::SetFocus(UIButton* b) {
    if (UIButton* old = focused_.Get(); old && old != b) old->SetFocused(false);
    focused_ = b;
    if (b) b->SetFocused(true);
}

void UIFocusNavigator::Update(GameObject* scope) {
    // Another screen drops the old focus first, so its button returns to its resting size.
    if (!scope_.Refers(scope)) {
        SetFocus(nullptr);
        scope_ = scope;
    }
    if (!scope) return;
    Vec2 dir{};
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) dir = {-1, 0};
    else if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) dir = {1, 0};
    else if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W)) dir = {0, 1};
    else if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S)) dir = {0, -1};
    const bool press = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space);
    if (dir == Vec2{} && !press && !focused_.Get()) return;  // nothing asked: no work, no focus

    Candidates(scope, scratch_);
    UIButton* cur = focused_.Get();
    bool stillThere = false;
    for (UIButton* b : scratch_) stillThere |= b == cur;
    if (!stillThere) {
        SetFocus(nullptr);
        cur = nullptr;
    }
    // A press without a focus only places it; clicking takes a second press.
    if (dir != Vec2{} || (press && !cur)) {
        if (!cur) {
            // The first arrow lands on the top-left button: where a reader starts.
            UIButton* first = nullptr;
            // Heights within one unit count as one row, where the smaller x wins: (10, 100) beats
            // (50, 100.5).
            for (UIButton* b : scratch_) {
                const Vec2 c = Centre(b);
                if (!first || c.y > Centre(first).y + 1.f ||
                    (std::fabs(c.y - Centre(first).y) <= 1.f && c.x < Centre(first).x))
                    first = b;
            }
            SetFocus(first);
            return;
        }
        // With no button that way the focus stays put.
        if (UIButton* next = Next(cur, dir, scratch_)) SetFocus(next);
        return;
    }
    // Calls the button directly, so neither OnPress nor the event system's onAnyClick runs for a
    // key. It comes last because a handler may close the screen.
    if (press && cur) cur->OnClick();
}

}  // namespace rr
