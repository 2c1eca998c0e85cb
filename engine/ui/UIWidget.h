#pragma once
// A rectangle of the UI: size, pivot, depth, colour and alpha, placed by its transform in layout
// units. Alpha multiplies down the hierarchy as the UI tree is walked (UITraverse): a panel's or
// parent widget's alpha fades its children. Concrete widgets (sprites, labels, textures) add
// their quads to the draw list.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"

namespace rr {

class UIPanel;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Component::kindBits of the toolkit's two families.
constexpr uint8_t kUIWidgetKind = 1u << 0;
constexpr uint8_t kUIPanelKind = 1u << 1;

class UIWidget : public Component {
public:
    UIWidget() { AddKindBits(kUIWidgetKind); }
    float width = 100, height = 100;
    UIPivot pivot = UIPivot::Center;
    int depth = 0;
    Color4 color = Color4::White();
    float alpha = 1.f;

    // The pivot as a factor of the size: (0, 0) bottom-left, (1, 1) top-right.
    Vec2 pivotOffset() const;
    // The rectangle in the widget's own space.
    UIRect localRect() const;
    // The four corners in layout space: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vec2 out[4]) const;
    // Axis-aligned bounds of the corners in layout space.
    UIRect worldBounds() const;
    UIPanel* panel() const;
    void SetSize(float w, float h) {
        width = w;
        height = h;
    }
    void SetDimensions(int w, int h) { SetSize(static_cast<float>(w), static_cast<float>(h)); }
    // Asks the widget to rebuild what it caches (text images, sprite look-ups).
    virtual void MarkAsChanged() {}

    // Appends this widget's quads; `a` is the final alpha, `clip` the panel's clip in layout space.
    virtual void Fill(UIDrawList& out, float a, const UIRect& clip) { (void)out, (void)a, (void)clip; }
    // What Fill does to the widget itself, without the quads: a frame that nobody draws still
    // gives a shown widget the size it takes as it is drawn (a label's text). Danger: an undrawn
    // frame calls it on labels only (UIRoot::LayOut keeps to the scene's live labels rather than
    // walking the tree): a widget of another kind that takes a layout must be listed likewise.
    virtual void Layout() {}

protected:
    // One quad over the local rectangle [x0, x1] x [y0, y1] with uvs, transformed to layout space.
    void EmitQuad(UIDrawList& out, const UITextureRef& tex, float x0, float y0, float x1, float y1, float u0,
                  float v0, float u1, float v1, const Color4& c, const UIRect& clip) const;
};

}  // namespace rr
