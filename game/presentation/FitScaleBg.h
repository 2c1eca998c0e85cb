#pragma once
// Backgrounds laid out for the 9:16 reference that must still cover the whole screen. With w, h
// the screen's pixels and (sx, sy) the object's own scale:
//   FitScaleBg     taller than 9:16: (sx, sy * (h * 0.5625) / w, 1); otherwise
//                  ((w / (h * 0.5625)) * sx, sy, 1);
//   FitScaleBgNew  taller than 9:16: unchanged; otherwise the same widening.
// The scale is worked out at creation and again when the screen's size changes (a desktop
// window can be resized while the game runs), always from the object's own scale, never from a
// scale already fitted.
//
// GetScale() is the inverse of the fitted scale: children that must keep their shape (an
// emblem, a rendered model on the versus screen) take it as their local scale.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace rr {

class FitScaleBg : public Component {
public:
    void Awake() override;
    void LateUpdate() override;
    // (1 / fitted sx, 1 / fitted sy, 1).
    Vec3 GetScale() const;

    // The fitted scale of an object of scale `own` on a screen of w x h pixels.
    static Vec3 Fit(Vec3 own, int w, int h);

protected:
    virtual Vec3 FitFor(Vec3 own, int w, int h) const { return Fit(own, w, h); }

private:
    void Refit();
    Vec3 own_{1, 1, 1};
    int w_ = 0, h_ = 0;
};

class FitScaleBgNew : public FitScaleBg {
public:
    static Vec3 Fit(Vec3 own, int w, int h);

protected:
    Vec3 FitFor(Vec3 own, int w, int h) const override { return Fit(own, w, h); }
};

}  // namespace rr
