/*
 * Runs a panel's show and hide animations as a cycle of states: Inactive, BringIn, Active,
 * Dismiss, then Inactive again. Showing or hiding starts one tween group and stops the other;
 * Update waits until no collected tween runs, then advances the state and raises the completion
 * event. LateUpdate puts an Inactive panel to rest and disables the controller, so the showing and
 * hiding methods enable it first. Tweens and colliders are held by handle and checked at each use,
 * because their objects may be gone.
 */
#include "game/ui/base/ControlStateController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

namespace rr {

void ControlStateController::Awake() { Collect(); }

void ControlStateController::Collect() {
    collected_ = true;
    tweens_.clear();
    std::vector<UITweener*> found;
    for (const auto& c : gameObject()->components())
        if (auto* t = dynamic_cast<UITweener*>(c.get())) found.push_back(t);
    // The search starts at each child, not at this object, so the tweens taken above are not
    // listed twice.
    if (findTweenersInChildren) {
        std::vector<UITweener*> below;
        for (Transform* ch : transform()->children()) ch->gameObject()->GetComponentsInChildren<UITweener>(below, true);
        found.insert(found.end(), below.begin(), below.end());
    }
    for (UITweener* t : found) {
        const bool ours = t->tweenGroup == bringInTweenGroup || t->tweenGroup == dismissTweenGroup;
        if (!ours) continue;
        tweens_.push_back(t);
        // While the panel is hidden its tweens are held still, so that they run only when a group
        // is played.
        if (state == ControlState::Inactive) t->SetEnabled(false);
        if (t->style != UITweener::Style::Once)
            Log::Error("the animation on '", t->gameObject()->name(), "' of the panel '", gameObject()->name(),
                       "' does not play once: it never holds the panel's transition");
    }
    colliders_.clear();
    if (modifyActiveStateOfColliders) {
        std::vector<UICollider*> cs;
        gameObject()->GetComponentsInChildren<UICollider>(cs, true);
        colliders_.assign(cs.begin(), cs.end());
    }
}

// An empty list is searched again, since tweens may have been added after the last look.
void ControlStateController::CollectIfNeeded() {
    if (!collected_ || tweens_.empty()) Collect();
}

void ControlStateController::PlayGroup(int group) {
    for (auto& h : tweens_)
        if (UITweener* t = h.Get(); t && t->tweenGroup == group) {
            t->Play(true);
            t->ResetToBeginning();
            t->Sample(0.f, false);  // no frame of the end state before the animation starts
        }
}

// Jumps the group to its end pose and switches it off, so AnyRunning does not wait for it.
void ControlStateController::FinishGroup(int group) {
    for (auto& h : tweens_)
        if (UITweener* t = h.Get(); t && t->tweenGroup == group) {
            t->Sample(1.f, true);
            t->SetEnabled(false);
        }
}

void ControlStateController::StopGroup(int group) {
    for (auto& h : tweens_)
        if (UITweener* t = h.Get(); t && t->tweenGroup == group) t->SetEnabled(false);
}

void ControlStateController::SetColliders(bool on) {
    for (auto& h : colliders_)
        if (UICollider* c = h.Get()) c->SetEnabled(on);
}

// A tween on an inactive object does not count, so it cannot hold up the transition.
bool ControlStateController::AnyRunning() const {
    for (const auto& h : tweens_) {
        const UITweener* t = h.Get();
        if (t && t->isRunning() && t->gameObject()->activeInHierarchy()) return true;
    }
    return false;
}

// Works from Inactive or in the middle of a dismiss, which it turns around; a call while the panel
// is coming in or already shown does nothing.
void ControlStateController::BringIn() {
    if (state != ControlState::Inactive && state != ControlState::Dismiss) return;
    // LateUpdate disabled the controller when the panel was put to rest; without this, Update
    // would not run to complete the transition.
    SetEnabled(true);
    if (modifyActiveStateOfTweeners) gameObject()->SetActive(true);
    // Contents added after the controller (a dialog's rows, a menu's items) join at every showing.
    if (state == ControlState::Inactive) Collect();
    else CollectIfNeeded();
    StopGroup(dismissTweenGroup);
    PlayGroup(bringInTweenGroup);
    SetColliders(true);
    state = ControlState::BringIn;
}

// Unlike BringIn this accepts any state. It raises no event itself: the state is left at BringIn,
// and the next Update that finds no tween running moves to Active and raises OnBringInComplete.
void ControlStateController::BringInImmediate(bool /*refreshAnchors*/) {
    // Our layouts carry no anchors to refresh: the flag is kept for the callers' sake.
    SetEnabled(true);
    if (modifyActiveStateOfTweeners) gameObject()->SetActive(true);
    if (state == ControlState::Inactive) Collect();
    else CollectIfNeeded();
    StopGroup(dismissTweenGroup);
    FinishGroup(bringInTweenGroup);
    SetColliders(true);
    state = ControlState::BringIn;
}

// Ignored unless the panel is showing or coming in, so a second call does not restart a dismiss
// under way.
void ControlStateController::Dismiss() {
    if (state != ControlState::BringIn && state != ControlState::Active) return;
    SetEnabled(true);
    CollectIfNeeded();
    if (state == ControlState::BringIn) StopGroup(bringInTweenGroup);
    PlayGroup(dismissTweenGroup);
    // Colliders go off as the animation starts, not when it ends.
    SetColliders(false);
    state = ControlState::Dismiss;
}

// Accepts any state and raises OnDismissComplete before returning, even if the panel was already
// Inactive. Deactivating the object is left to LateUpdate, which is why the controller is enabled
// here.
void ControlStateController::DismissImmediate() {
    SetEnabled(true);
    CollectIfNeeded();
    StopGroup(bringInTweenGroup);
    FinishGroup(dismissTweenGroup);
    SetColliders(false);
    state = ControlState::Inactive;
    OnDismissComplete.Invoke(this);
}

// With no tweens to wait for, a transition completes at the first Update.
void ControlStateController::Update() {
    if (AnyRunning()) return;
    if (state == ControlState::BringIn) {
        if (modifyActiveStateOfColliders) {
            SetColliders(false);
            SetColliders(true);
        }
        state = ControlState::Active;
        OnBringInComplete.Invoke(this);
    } else if (state == ControlState::Dismiss) {
        // The state changes before the event is raised, so a handler that calls BringIn passes its
        // state test and its new state is not overwritten.
        state = ControlState::Inactive;
        OnDismissComplete.Invoke(this);
    }
}

void ControlStateController::LateUpdate() {
    // Tested after Update's events: if a handler has already shown the panel again, the state is
    // BringIn and the panel stays active.
    if (state != ControlState::Inactive) return;
    if (modifyActiveStateOfTweeners) gameObject()->SetActive(false);
    // A dismiss that faded the panel out must not leave it invisible for its next bring-in.
    if (auto* w = GetComponent<UIWidget>()) {
        w->MarkAsChanged();
        if (w->alpha == 0.f) w->alpha = 1.f;
    }
    if (auto* p = GetComponent<UIPanel>(); p && p->alpha == 0.f) p->alpha = 1.f;
    SetEnabled(false);
}

}  // namespace rr
