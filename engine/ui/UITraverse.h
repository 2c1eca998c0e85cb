#pragma once
// Walks a UI tree in draw order's terms: for every active object it reports the panel depth,
// the alpha and the clip that apply to it, and a sequence number in tree order. Drawing and
// hit-testing both use it, so what is on top is what gets the click.
#include <cstdint>

#include "engine/render/UIDrawList.h"

namespace rr {

class GameObject;
class UIWidget;
class UIPanel;

struct UIVisit {
    GameObject* object;
    UIWidget* widget;  // the enabled widget on the object, if any
    int panelDepth;
    int depth;         // the widget's depth, or the nearest widget ancestor's
    float alpha;       // including the widget's own
    UIRect clip;
    uint32_t seq;
};

template <typename F> void UITraverse(GameObject* root, F&& visit);

// Sort key of draw order: panel depth, widget depth, tree order.
inline bool UIDrawsBefore(const UIVisit& a, const UIVisit& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.seq < b.seq;
}

}  // namespace rr

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace rr {

// The first enabled widget and panel on the object, the ones the walk takes for it.
inline void UIWidgetAndPanel(const GameObject* o, UIWidget*& widget, UIPanel*& panel) {
    widget = nullptr;
    panel = nullptr;
    for (auto& c : o->components()) {
        if (c->destroyed() || !c->enabled()) continue;
        // The kind bits, not a dynamic_cast: this runs for every component of the tree, every frame.
        const uint8_t kind = c->kindBits();
        if (!widget && (kind & kUIWidgetKind)) widget = static_cast<UIWidget*>(c.get());
        if (!panel && (kind & kUIPanelKind)) panel = static_cast<UIPanel*>(c.get());
    }
}

namespace detail {
template <typename F>
void UITraverseRec(GameObject* o, int panelDepth, int depth, float alpha, const UIRect& clip, uint32_t& seq, F& visit) {
    if (!o->activeInHierarchy()) return;
    UIWidget* widget = nullptr;
    UIPanel* panel = nullptr;
    UIWidgetAndPanel(o, widget, panel);
    UIRect myClip = clip;
    if (panel) {
        panelDepth = panel->depth;
        alpha *= panel->alpha;
        if (panel->clipping == UIPanel::Clipping::Clip) myClip = panel->worldClip();
    }
    if (widget) {
        alpha *= widget->alpha;
        depth = widget->depth;
    }
    visit(UIVisit{o, widget, panelDepth, depth, alpha, myClip, seq++});
    for (Transform* t : o->transform()->children())
        UITraverseRec(t->gameObject(), panelDepth, depth, alpha, myClip, seq, visit);
}
}  // namespace detail

template <typename F> void UITraverse(GameObject* root, F&& visit) {
    uint32_t seq = 0;
    detail::UITraverseRec(root, 0, 0, 1.f, UIRect::Infinite(), seq, visit);
}

}  // namespace rr
