/*
 * Places a widget's rectangle from its size and pivot and carries it into layout space through the
 * object's world matrix. localRect is the base: WorldCorners transforms its corners, worldBounds
 * wraps those, and a subclass's Fill passes the rectangle or parts of it to EmitQuad. Local y
 * points up while texture v runs down.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"

namespace rr {
Vec2 UIWidget::pivotOffset() const {
    switch (pivot) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

UIRect UIWidget::localRect() const {
    Vec2 p = pivotOffset();
    // The origin sits on the pivot: a 100 x 40 widget with TopLeft spans x from 0 to 100 and y
    // from -40 to 0.
    float x0 = -p.x * width, y0 = -p.y * height;
    return {x0, y0, x0 + width, y0 + height};
}

void UIWidget::WorldCorners(Vec2 out[4]) const {
    UIRect r = localRect();
    const Mat4& m = gameObject()->transform()->localToWorldMatrix();
    const Vec3 c[4] = {{r.x0, r.y0, 0}, {r.x1, r.y0, 0}, {r.x1, r.y1, 0}, {r.x0, r.y1, 0}};
    for (int i = 0; i < 4; ++i) {
        Vec3 w = m.MultiplyPoint3x4(c[i]);
        out[i] = {w.x, w.y};
    }
}

UIRect UIWidget::worldBounds() const {
    Vec2 c[4];
    WorldCorners(c);
    // Starts from a real corner; starting from zeros would stretch the bounds to the layout
    // origin.
    UIRect b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

UIPanel* UIWidget::panel() const {
    // The walk begins at the widget's own object, so a panel there wins over one further up.
    for (const Transform* t = gameObject()->transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) return p;
    return nullptr;
}

void UIWidget::EmitQuad(UIDrawList& out, const UITextureRef& tex, float x0, float y0, float x1, float y1, float u0,
                        float v0, float u1, float v1, const Color4& c, const UIRect& clip) const {
    const Mat4& m = gameObject()->transform()->localToWorldMatrix();
    UIQuad q;
    q.texture = tex;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};  // v runs down the image
    for (int i = 0; i < 4; ++i) {
        Vec3 w = m.MultiplyPoint3x4({xs[i], ys[i], 0});
        q.v[i] = {{w.x, w.y}, {us[i], vs[i]}};
    }
    q.color = c;
    // The clip only travels with the quad; no vertex is cut here.
    q.clip = clip;
    out.quads.push_back(q);
}

}  // namespace rr
