#pragma once
// Widget animations: position, scale, rotation and alpha between two values, with a group
// number (panels play their show and hide groups), a play style, a duration and a delay, in
// real time by default. A tweener runs while it is enabled; a once-style tweener disables
// itself at its end and calls its finished callbacks.
#include <functional>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Vec.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace rr {

class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    Style style = Style::Once;
    int tweenGroup = 0;
    float duration = 0.3f;
    float delay = 0.f;
    Ease ease = Ease::QuadOut;
    const Curve* curve = nullptr;  // overrides the ease when set
    std::vector<std::function<void()>> onFinished;

    // Real time by default: the interface moves on through slow motion and pauses of the game.
    void SetClock(Clock c) { clock_ = c; }
    Clock clock() const { return clock_; }

    void Update() override;
    void OnEnable() override;

    // Back to the start of the current direction, without sampling.
    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Puts the animation at factor (0 = from, 1 = to).
    void Sample(float factor, bool isFinished);
    float tweenFactor() const { return factor_; }
    bool forward() const { return amountPerDelta_ >= 0; }
    // Enabled, once-style and not at its end: the panels' transitions wait for these.
    bool isRunning() const { return enabled() && style == Style::Once; }

    // Every tweener of a group on an object (and optionally its children).
    static void GetGroup(class GameObject* obj, int group, bool children, std::vector<UITweener*>& out);

protected:
    virtual void OnUpdate(float eased, bool isFinished) = 0;

private:
    float factor_ = 0.f;
    float amountPerDelta_ = 1.f;  // sign = direction
    float delayLeft_ = 0.f;
    bool started_ = false;
    Clock clock_ = Clock::Real;
};

class TweenPosition : public UITweener {
public:
    Vec3 from{}, to{};
protected:
    void OnUpdate(float f, bool) override;
};

class TweenScale : public UITweener {
public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};
protected:
    void OnUpdate(float f, bool) override;
};

class TweenRotation : public UITweener {
public:
    Vec3 from{}, to{};  // euler degrees
protected:
    void OnUpdate(float f, bool) override;
};

// Fades the widget or the panel on the same object.
class TweenAlpha : public UITweener {
public:
    float from = 1.f, to = 1.f;
protected:
    void OnUpdate(float f, bool) override;
};

// Moves a transform toward a target with a strength (higher is snappier) until it is there.
class SpringPosition : public Component {
public:
    Vec3 target{};
    float strength = 10.f;
    bool worldSpace = false;
    std::function<void()> onFinished;

    // Real time by default, like every widget animation.
    void SetClock(Clock c) { clock_ = c; }
    Clock clock() const { return clock_; }

    void Update() override;
    // Starts (or re-aims) a spring on the object, adding the component when needed.
    static SpringPosition* Begin(class GameObject* obj, const Vec3& pos, float strength);

private:
    Clock clock_ = Clock::Real;
};

}  // namespace rr
