/*
 * Advances each tweener's factor_ between 0 and 1 and hands the eased value to the subclass's
 * OnUpdate, which writes it to the transform, widget or panel. Update spends the delay first,
 * moves factor_ by the elapsed share of duration, wraps or reflects it by style, then calls
 * Sample. The sign of amountPerDelta_ is the direction that Play, ResetToBeginning and Update
 * share. SpringPosition stands apart: it has no duration and closes in on its target
 * exponentially.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace rr {

void UITweener::OnEnable() {
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
}

void UITweener::ResetToBeginning() {
    // Depends on the current direction, so a replay in a new direction needs Play first and this
    // after it.
    factor_ = amountPerDelta_ < 0 ? 1.f : 0.f;
    delayLeft_ = delay;
}

void UITweener::Play(bool fwd) {
    float mag = std::fabs(amountPerDelta_);
    // factor_ is kept, so a reversal midway carries on from where the animation stands.
    amountPerDelta_ = fwd ? mag : -mag;
    delayLeft_ = delay;
    SetEnabled(true);
    started_ = true;
}

void UITweener::Sample(float factor, bool isFinished) {
    float f = Mathf::Clamp01(factor);
    float e = curve ? curve->Evaluate(f) : Evaluate(ease, f);
    OnUpdate(e, isFinished);
}

void UITweener::Update() {
    float dt = Time::Delta(clock_);
    if (delayLeft_ > 0.f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.f) return;
        // The part of the frame left after the delay still counts: 0.02 s of delay in a 0.05 s
        // frame advances the tween by 0.03 s.
        dt = -delayLeft_;
    }
    const float dir = amountPerDelta_ >= 0 ? 1.f : -1.f;
    const float step = duration > 0.f ? dir * dt / duration : dir * 1000.f;
    factor_ += step;
    if (style == Style::Loop) {
        if (factor_ > 1.f || factor_ < 0.f) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1.f) {
            // Overshoot is reflected, not cut: 1.2 becomes 0.8 and the direction turns.
            factor_ = 1.f - (factor_ - std::floor(factor_));
            amountPerDelta_ = -std::fabs(amountPerDelta_);
        } else if (factor_ < 0.f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = std::fabs(amountPerDelta_);
        }
    }
    const bool done = style == Style::Once && (factor_ > 1.f || factor_ < 0.f);
    if (done) {
        factor_ = Mathf::Clamp01(factor_);
        Sample(factor_, true);
        // Disabled before the callbacks run, so one that calls Play leaves the tweener enabled.
        SetEnabled(false);
        auto cbs = onFinished;  // a callback may change the list
        for (auto& cb : cbs)
            if (cb) cb();
        return;
    }
    Sample(factor_, false);
}

void UITweener::GetGroup(GameObject* obj, int group, bool children, std::vector<UITweener*>& out) {
    std::vector<UITweener*> all;
    if (children) {
        obj->GetComponentsInChildren<UITweener>(all, true);
    } else {
        for (auto& c : obj->components())
            if (auto* t = dynamic_cast<UITweener*>(c.get())) all.push_back(t);
    }
    for (auto* t : all)
        if (t->tweenGroup == group) out.push_back(t);
}

void TweenPosition::OnUpdate(float f, bool) { transform()->SetLocalPosition(Vec3::LerpUnclamped(from, to, f)); }
void TweenScale::OnUpdate(float f, bool) { transform()->SetLocalScale(Vec3::LerpUnclamped(from, to, f)); }
void TweenRotation::OnUpdate(float f, bool) {
    transform()->SetLocalRotation(Quat::SlerpUnclamped(Quat::Euler(from), Quat::Euler(to), f));
}
void TweenAlpha::OnUpdate(float f, bool) {
    float a = Mathf::Clamp01(from + (to - from) * f);
    if (auto* w = GetComponent<UIWidget>()) w->alpha = a;
    if (auto* p = GetComponent<UIPanel>()) p->alpha = a;
}

void SpringPosition::Update() {
    float dt = Time::Delta(clock_);
    Transform* t = transform();
    Vec3 cur = worldSpace ? t->position() : t->localPosition();
    // The exponential keeps the pace independent of the frame rate: two steps of dt / 2 leave the
    // same gap as one of dt.
    Vec3 next = Vec3::LerpUnclamped(cur, target, 1.f - std::exp(-strength * dt));
    // A squared distance: within 0.1 units the spring snaps to the target, which the exponential
    // alone would only approach.
    bool done = (next - target).SqrMagnitude() < 0.01f;
    if (done) next = target;
    if (worldSpace) {
        t->SetPosition(next);
    } else {
        t->SetLocalPosition(next);
    }
    if (done) {
        SetEnabled(false);
        if (onFinished) {
            // Copied because the callback may call Begin, which clears onFinished while it is
            // still running.
            auto cb = onFinished;
            cb();
        }
    }
}

SpringPosition* SpringPosition::Begin(GameObject* obj, const Vec3& pos, float strength) {
    auto* sp = obj->GetComponent<SpringPosition>();
    if (!sp) sp = obj->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    // Drops the callback of an earlier run, so a caller sets its own after Begin returns.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

}  // namespace rr
