#pragma once
// A scroll view on a clipping panel: dragging moves the contents along its axis, letting go
// keeps some momentum, and contents dragged past their ends spring back inside the panel.
#include <functional>

#include "engine/ui/UIEvents.h"

namespace rr {

class UIPanel;

class UIScrollView : public UIInteractive {
public:
    enum class Movement { Horizontal, Vertical };
    Movement movement = Movement::Vertical;
    float momentumAmount = 35.f;
    bool restrictWithinPanel = true;
    // The contents' extent in layout space; by default the bounds of every widget below.
    std::function<UIRect()> boundsProvider;
    std::function<void()> onDragFinished;

    void Awake() override;
    void Update() override;
    bool WantsDrag() const override { return true; }
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    // Moves the contents (the panel moves, its clip region stays put on screen).
    void MoveRelative(Vec2 delta);
    // How far the contents must move to sit inside the panel: zero when they do.
    Vec2 RestrictDelta() const;
    UIRect contentBounds() const;
    UIPanel* panel() const { return panel_; }
    bool isDragging() const { return dragging_; }
    void ResetPosition();

private:
    Vec2 Axis(Vec2 v) const { return movement == Movement::Horizontal ? Vec2{v.x, 0} : Vec2{0, v.y}; }
    UIPanel* panel_ = nullptr;
    Vec2 velocity_{};
    Vec2 startOffset_{};
    bool dragging_ = false;
    bool springing_ = false;
};

// Recycles a few child items to show a long list: as the view scrolls, an item that leaves
// one end is moved to the other and reported with the index of the row it now shows.
class UIWrapContent : public Component {
public:
    float itemSize = 100.f;
    bool horizontal = false;
    // Rows shown: [minIndex, maxIndex]; equal means unbounded.
    int minIndex = 0, maxIndex = 0;
    // (item object, its child index, the real row index it now shows)
    std::function<void(GameObject*, int, int)> onInitializeItem;

    void Start() override;
    void LateUpdate() override { WrapContent(); }
    // Places the children in rows 0, 1, 2... and reports each.
    void SortAndReset();
    void WrapContent();
    // The layout-space extent of the rows [minIndex, maxIndex] (for the scroll view's limits).
    UIRect RowBounds() const;

private:
    UIScrollView* scroll_ = nullptr;
};

}  // namespace rr
