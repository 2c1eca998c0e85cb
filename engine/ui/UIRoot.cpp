#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILabelList.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITraverse.h"

namespace rr {
namespace {
// Reused between frames: building the list allocates nothing once it has grown.
std::vector<UIVisit>& Items() {
    static std::vector<UIVisit> v;
    return v;
}
}  // namespace

UIRoot::LayoutSize UIRoot::ComputeLayout(int w, int h, int mw, int mh) {
    if (w <= 0 || h <= 0) return {mw, mh};
    // Taller than the reference: keep the full width and gain height.
    if (static_cast<double>(h) / w > static_cast<double>(mh) / mw) {
        int lh = static_cast<int>(std::lround(static_cast<double>(mw) / w * h));
        return {static_cast<int>(static_cast<long long>(lh) * w / h), lh};
    }
    return {static_cast<int>(static_cast<long long>(mh) * w / h), mh};
}

void UIRoot::Awake() {
    gameObject()->scene()->Service<UIEventSystem>()->AddRoot(this);
    labels_ = gameObject()->scene()->Service<UILabelList>();
}

UIRoot* UIRoot::First() {
    UIEventSystem* events = UIEventSystem::Current();
    return events ? events->FirstRoot() : nullptr;
}

UIRoot::LayoutSize UIRoot::layout() const {
    LayoutSize l = ComputeLayout(Input::screenWidth(), Input::screenHeight(), manualWidth, manualHeight);
    if (overrideHeight > 0) {
        int w = Input::screenHeight() > 0 ? overrideHeight * Input::screenWidth() / Input::screenHeight() : l.width;
        l = {w, overrideHeight};
    }
    return l;
}

float UIRoot::pixelsPerUnit() const {
    LayoutSize l = layout();
    return l.height > 0 && Input::screenHeight() > 0 ? static_cast<float>(Input::screenHeight()) / l.height : 1.f;
}

Vec2 UIRoot::ScreenToLayout(Vec2 px) const {
    float k = 1.f / pixelsPerUnit();
    return {(px.x - Input::screenWidth() * 0.5f) * k, (px.y - Input::screenHeight() * 0.5f) * k};
}

Vec2 UIRoot::LayoutToScreen(Vec2 p) const {
    float k = pixelsPerUnit();
    return {p.x * k + Input::screenWidth() * 0.5f, p.y * k + Input::screenHeight() * 0.5f};
}

void UIRoot::BuildDrawList(UIDrawList& out) {
    out.Clear();
    LayoutSize l = layout();
    out.layoutWidth = static_cast<float>(l.width);
    out.layoutHeight = static_cast<float>(l.height);
    auto& items = Items();
    items.clear();
    UITraverse(gameObject(), [&](const UIVisit& v) {
        if (!v.widget || v.alpha <= 0.001f || v.clip.Empty()) return;
        // Far outside its panel's clip region (a list's rows scrolled away) a widget draws
        // nothing: skip it, so that a label there renders no text. The margin of its own size
        // covers a label whose text has not been laid out yet and will grow.
        if (v.clip.x1 - v.clip.x0 < 1e8f) {
            const UIRect b = v.widget->worldBounds();
            const float m = std::max(b.x1 - b.x0, b.y1 - b.y0);
            if (UIRect{b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m}.Intersect(v.clip).Empty()) return;
        }
        items.push_back(v);
    });
    std::sort(items.begin(), items.end(), UIDrawsBefore);
    for (const UIVisit& it : items) it.widget->Fill(out, it.alpha, it.clip);
}

void UIRoot::LayOut() {
    if (!labels_) return;
    // In the list's order rather than the tree's: a label's layout does not depend on another's.
    // By index: nothing below adds or removes labels, but a list must not be walked by iterator
    // across calls it does not control.
    for (size_t i = 0; i < labels_->size(); ++i) {
        UILabel* l = (*labels_)[i];
        if (l->needsLayout() && Shows(l)) l->Layout();
    }
}

bool UIRoot::Shows(const UILabel* label) {
    // The label's object up to this root; a label under another root (or none) is not ours.
    path_.clear();
    GameObject* o = label->gameObject();
    if (!o->activeInHierarchy() || !label->isActiveAndEnabled()) return false;
    for (Transform* t = o->transform(); t; t = t->parent()) {
        path_.push_back(t->gameObject());
        if (t->gameObject() == gameObject()) break;
        if (!t->parent()) return false;
    }
    // Then down again, as UITraverseRec works it out: the first enabled widget and panel of each
    // object, alpha multiplied in the same order (the same bits at the threshold), the clip of
    // the nearest clipping panel.
    float alpha = 1.f;
    UIRect clip = UIRect::Infinite();
    UIWidget* widget = nullptr;
    for (size_t i = path_.size(); i-- > 0;) {
        UIPanel* panel = nullptr;
        UIWidgetAndPanel(path_[i], widget, panel);
        if (panel) {
            alpha *= panel->alpha;
            if (panel->clipping == UIPanel::Clipping::Clip) clip = panel->worldClip();
        }
        if (widget) alpha *= widget->alpha;
    }
    // Another widget ahead of the label on its object is the one the walk lays out.
    return widget == label && alpha > 0.001f && !clip.Empty();
}

void UIRoot::LateUpdate() {
    if (UILabel::renderPictures()) {
        BuildDrawList(drawList_);
    } else {
        drawList_.Clear();
        LayOut();
    }
}

}  // namespace rr
