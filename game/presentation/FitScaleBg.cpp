/*
 * Stretches a background along one axis to cover the screen. Awake records the object's own scale,
 * and LateUpdate refits when the pixel size differs from the one last used. FitFor picks the
 * formula of the class.
 */
#include "game/presentation/FitScaleBg.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace rr {

namespace {
bool TallerThanReference(int w, int h) { return static_cast<float>(h) / static_cast<float>(w) > 1.7777778f; }
float Widening(int w, int h) { return static_cast<float>(w) / (static_cast<float>(h) * 0.5625f); }
}  // namespace

Vec3 FitScaleBg::Fit(Vec3 own, int w, int h) {
    // A size of zero would lead to a division by zero below.
    if (w <= 0 || h <= 0) return {own.x, own.y, 1};
    // At 1080 x 2400 the factor is 2400 * 0.5625 / 1080 = 1.25, so the height grows by a quarter.
    if (TallerThanReference(w, h))
        return {own.x, own.y * (static_cast<float>(h) * 0.5625f) / static_cast<float>(w), 1};
    return {Widening(w, h) * own.x, own.y, 1};
}

Vec3 FitScaleBgNew::Fit(Vec3 own, int w, int h) {
    if (w <= 0 || h <= 0 || TallerThanReference(w, h)) return {own.x, own.y, 1};
    return {Widening(w, h) * own.x, own.y, 1};
}

void FitScaleBg::Awake() {
    own_ = transform()->localScale();
    Refit();
}

void FitScaleBg::LateUpdate() {
    if (Input::screenWidth() != w_ || Input::screenHeight() != h_) Refit();
}

void FitScaleBg::Refit() {
    w_ = Input::screenWidth();
    h_ = Input::screenHeight();
    transform()->SetLocalScale(FitFor(own_, w_, h_));
}

Vec3 FitScaleBg::GetScale() const {
    const Vec3 s = transform()->localScale();
    return {s.x != 0.f ? 1.f / s.x : 1.f, s.y != 0.f ? 1.f / s.y : 1.f, 1};
}

}  // namespace rr
