#pragma once
// The root of a UI: the layout keeps its full reference width (720) and gains height on screens
// taller than the reference (720 x 1280); on wider screens it keeps the reference height.
// Widgets below it are positioned in layout units with the origin at the screen centre.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"

namespace rr {

class UILabel;
class UILabelList;

class UIRoot : public Component {
public:
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;

    // The layout size for a screen of w x h pixels and a reference of mw x mh.
    struct LayoutSize {
        int width, height;
    };
    static LayoutSize ComputeLayout(int screenW, int screenH, int mw = kReferenceWidth, int mh = kReferenceHeight);

    int manualWidth = kReferenceWidth;
    int manualHeight = kReferenceHeight;
    // The design height actually used (the taller-screen rule may raise it); 0 = computed.
    int overrideHeight = 0;

    // Joins the scene's event system (made with the scene's first root).
    void Awake() override;

    LayoutSize layout() const;
    // Screen pixels (origin bottom-left) to layout units (origin at the centre), and back.
    Vec2 ScreenToLayout(Vec2 px) const;
    Vec2 LayoutToScreen(Vec2 p) const;
    float pixelsPerUnit() const;

    // Builds the draw list of every active widget under this root, in draw order.
    void BuildDrawList(UIDrawList& out);
    // Rebuilt after every other update of the frame; the renderer draws it as the overlay.
    // While labels render no pictures (a headless run) nothing is drawn: the root only lets
    // every widget the list would hold take its size (Layout), and the list stays empty.
    void LateUpdate() override;
    // The widgets the tree walk of BuildDrawList would meet (active, enabled, not faded out nor
    // clipped away entirely), laid out (Layout) instead. Only labels lay anything out, and only
    // a changed label does anything: the scene's live labels are looked at, not the tree, and
    // only a changed one is checked for being shown, so an unchanged frame costs a compare or
    // so per label.
    void LayOut();
    // Whether the tree walk from this root would visit `label` as the widget of its object with
    // an alpha and a clip that let it be drawn.
    bool Shows(const UILabel* label);
    const UIDrawList& drawList() const { return drawList_; }

    static UIRoot* First();  // the current scene's first root that is still there, or nothing

private:
    UIDrawList drawList_;
    UILabelList* labels_ = nullptr;  // the scene's, made with the root
    std::vector<GameObject*> path_;  // Shows' scratch: the label's object up to the root
};

}  // namespace rr
