/*
 * Scrolls contents by moving the panel's object one way and its clip offset the other, and
 * recycles items for long lists. OnDrag moves the view and gathers velocity_; OnDragEnd hands over
 * to Update, which spends the momentum first and then eases the contents back by whatever
 * RestrictDelta still asks. RestrictDelta compares the panel's clip with contentBounds, which a
 * list can replace through boundsProvider. Awake must have found the panel, or nothing moves.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace rr {

void UIScrollView::Awake() { panel_ = GetComponent<UIPanel>(); }

void UIScrollView::MoveRelative(Vec2 delta) {
    if (!panel_) return;
    Transform* t = transform();
    Vec3 s = t->lossyScale();
    t->SetPosition(t->position() + Vec3{delta.x, delta.y, 0});
    // worldClip multiplies clipOffset by the scale, so the shift is divided by it: at scale 2 a
    // move of 10 takes 5 off the offset, which comes to 10 in layout space and cancels the move.
    panel_->clipOffset -= Vec2{s.x != 0 ? delta.x / s.x : delta.x, s.y != 0 ? delta.y / s.y : delta.y};
}

UIRect UIScrollView::contentBounds() const {
    if (boundsProvider) return boundsProvider();
    UIRect b{1e9f, 1e9f, -1e9f, -1e9f};
    bool any = false;
    std::vector<UIWidget*> widgets;
    gameObject()->GetComponentsInChildren<UIWidget>(widgets);
    for (UIWidget* w : widgets) {
        if (w->gameObject() == gameObject()) continue;
        UIRect r = w->worldBounds();
        b = {std::min(b.x0, r.x0), std::min(b.y0, r.y0), std::max(b.x1, r.x1), std::max(b.y1, r.y1)};
        any = true;
    }
    return any ? b : UIRect{};
}

Vec2 UIScrollView::RestrictDelta() const {
    if (!panel_) return {};
    UIRect clip = panel_->worldClip();
    UIRect cb = contentBounds();
    if (cb.Empty()) return {};
    Vec2 d{};
    if (movement == Movement::Vertical) {
        // With y up, a clip of -300 to 300 over contents of -900 to 250 gives +50. Testing the fit
        // first keeps short contents from being pulled to the bottom edge.
        if (cb.y1 - cb.y0 <= clip.y1 - clip.y0 || cb.y1 < clip.y1) {
            d.y = clip.y1 - cb.y1;  // a gap at the top (or all fits): top edges meet
        } else if (cb.y0 > clip.y0) {
            d.y = clip.y0 - cb.y0;  // a gap at the bottom
        }
    } else {
        if (cb.x1 - cb.x0 <= clip.x1 - clip.x0 || cb.x0 > clip.x0) {
            d.x = clip.x0 - cb.x0;
        } else if (cb.x1 < clip.x1) {
            d.x = clip.x1 - cb.x1;
        }
    }
    return d;
}

void UIScrollView::OnDragStart() {
    dragging_ = true;
    springing_ = false;
    velocity_ = {};
}

void UIScrollView::OnDrag(Vec2 delta) {
    Vec2 d = Axis(delta);
    // Past the ends the contents follow the finger at half speed: a rubber band.
    if (restrictWithinPanel) {
        Vec2 r = RestrictDelta();
        if ((movement == Movement::Vertical && r.y != 0) || (movement == Movement::Horizontal && r.x != 0)) d = d * 0.5f;
    }
    MoveRelative(d);
    // The floor of a millisecond keeps a frame of zero length from dividing by zero.
    float dt = std::max(1e-3f, Time::unscaledDeltaTime);
    velocity_ = Vec2::Lerp(velocity_, d * (1.f / dt), 0.5f);
}

void UIScrollView::OnDragEnd() {
    dragging_ = false;
    // Set even without momentum, since Update is also what pulls overdragged contents back.
    springing_ = true;
    // The default of 35 keeps the speed as it is; 70 would double it.
    velocity_ = velocity_ * (momentumAmount / 35.f);
    if (onDragFinished) onDragFinished();
}

void UIScrollView::ResetPosition() {
    velocity_ = {};
    Vec2 d = RestrictDelta();
    MoveRelative(d);
}

void UIScrollView::Update() {
    if (dragging_ || !springing_) return;
    float dt = Time::unscaledDeltaTime;
    if (velocity_.SqrMagnitude() > 1.f) {
        MoveRelative(Axis(velocity_ * dt));
        // exp ties the decay to elapsed time, not to the frame count: about 10% is lost in 1/60 s.
        velocity_ = velocity_ * std::exp(-6.f * dt);
        // Momentum stops at the ends.
        Vec2 r = RestrictDelta();
        if (r.SqrMagnitude() > 0.01f) velocity_ = velocity_ * std::exp(-20.f * dt);
        return;
    }
    velocity_ = {};
    if (!restrictWithinPanel) {
        springing_ = false;
        return;
    }
    Vec2 r = RestrictDelta();
    // Easing alone only nears the end, so the last half unit (0.25 is its square) is taken in one
    // step.
    if (r.SqrMagnitude() < 0.25f) {
        MoveRelative(r);
        springing_ = false;
        return;
    }
    MoveRelative(r * (1.f - std::exp(-13.f * dt)));
}

// --- recycling list ---------------------------------------------------------------------------

void UIWrapContent::Start() {
    scroll_ = gameObject()->GetComponentInParent<UIScrollView>();
    // Equal indices mean no limits, so no bounds are offered; a provider already set is kept too.
    if (scroll_ && minIndex != maxIndex && !scroll_->boundsProvider)
        scroll_->boundsProvider = [this] { return RowBounds(); };
    SortAndReset();
}

void UIWrapContent::SortAndReset() {
    auto& kids = transform()->children();
    for (int i = 0; i < static_cast<int>(kids.size()); ++i) {
        Transform* t = kids[static_cast<size_t>(i)];
        t->SetLocalPosition(horizontal ? Vec3{i * itemSize, 0, 0} : Vec3{0, -i * itemSize, 0});
        if (onInitializeItem) onInitializeItem(t->gameObject(), i, i);
    }
}

UIRect UIWrapContent::RowBounds() const {
    float a = minIndex * itemSize, b = maxIndex * itemSize;
    const Mat4& m = transform()->localToWorldMatrix();
    float half = itemSize * 0.5f;
    Vec3 p0, p1;
    if (horizontal) {
        p0 = m.MultiplyPoint3x4({a - half, -half, 0});
        p1 = m.MultiplyPoint3x4({b + half, half, 0});
    } else {
        // Rows run downwards, so maxIndex gives the bottom: rows 0 to 9 of 100 span -950 to 50.
        p0 = m.MultiplyPoint3x4({-half, -b - half, 0});
        p1 = m.MultiplyPoint3x4({half, -a + half, 0});
    }
    return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
}

void UIWrapContent::WrapContent() {
    if (!scroll_ || !scroll_->panel()) return;
    auto& kids = transform()->children();
    const int count = static_cast<int>(kids.size());
    if (count == 0) return;
    const float extents = itemSize * count * 0.5f;
    UIPanel* p = scroll_->panel();
    UIRect clip = p->worldClip();
    Vec3 centerWorld{(clip.x0 + clip.x1) * 0.5f, (clip.y0 + clip.y1) * 0.5f, 0};
    Vec3 center = transform()->InverseTransformPoint(centerWorld);
    for (int i = 0; i < count; ++i) {
        Transform* t = kids[static_cast<size_t>(i)];
        Vec3 pos = t->localPosition();
        float dist = horizontal ? pos.x - center.x : pos.y - center.y;
        float shift = 0;
        // Half the pool's length is allowed either side: with 6 items of 100, one at 350 above the
        // centre moves 600 down, to 250 below. It is one step per call, so a long jump takes
        // several frames.
        if (dist < -extents) shift = extents * 2;
        else if (dist > extents) shift = -extents * 2;
        if (shift == 0) continue;
        Vec3 next = pos;
        if (horizontal) next.x += shift; else next.y += shift;
        int realIndex = static_cast<int>(std::lround(horizontal ? next.x / itemSize : -next.y / itemSize));
        // Past the ends the item stays where it is, still showing its old row.
        if (minIndex == maxIndex || (realIndex >= minIndex && realIndex <= maxIndex)) {
            t->SetLocalPosition(next);
            if (onInitializeItem) onInitializeItem(t->gameObject(), i, realIndex);
        }
    }
}

}  // namespace rr
