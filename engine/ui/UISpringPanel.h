#pragma once
// Glides a scroll view to a target local position, easing out with a strength (higher is
// snappier), the way a list jumps to a chosen row. It moves the scroll view's object and shifts
// its panel's clip offset the other way, so the clip region stays where it is on screen while
// the contents move: a plain position spring on a scroll view would drag the window along.
//
// A finger that starts dragging the view stops the spring: the player wins over the animation.
#include <functional>

#include "engine/core/Time.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace rr {

class GameObject;

class UISpringPanel : public Component {
public:
    Vec3 target{};
    float strength = 10.f;
    std::function<void()> onFinished;

    void SetClock(Clock c) { clock_ = c; }
    void Update() override;
    // Moves the view by one step of `dt`; true once it is at the target.
    bool Advance(float dt);
    // Starts (or re-aims) the spring on a scroll view's object, adding the component when needed.
    static UISpringPanel* Begin(GameObject* scrollViewObj, const Vec3& pos, float strength);
    // Puts the view at `pos` at once (the same clip bookkeeping, no animation).
    static void Jump(GameObject* scrollViewObj, const Vec3& pos);

private:
    Clock clock_ = Clock::Real;
};

}  // namespace rr
