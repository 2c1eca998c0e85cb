#pragma once
// A long vertical list shown with a few pooled items. The object carrying it sits inside a
// scroll view's clipping panel; its children are the pooled items. Row r (0 at the top) lies at
// local y = -r * itemSize. Each frame the list works out which rows the panel's clip region
// shows and hands every item the one row of that window it can hold (rows taken modulo the pool
// size), so an item keeps its row while the view moves a little and a jump of any length (a
// spring to the player's row ten thousand rows down) settles in one frame.
//
// onUpdateItem(item, child index, row) runs only when an item is given a row it did not hold:
// a list at rest costs a clip test and a loop over the pool. Items left without a row (the list
// is shorter than the pool) are switched off.
//
// Danger: the callback must not add or remove children of the list; it may change anything
// inside an item.
#include <functional>
#include <vector>

#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"

namespace rr {

class GameObject;
class UIScrollView;

class UIRecycleList : public Component {
public:
    float itemSize = 100.f;
    std::function<void(GameObject* item, int childIndex, int row)> onUpdateItem;

    void Start() override;
    void LateUpdate() override { Refresh(false); }

    // The number of rows; the scroll view's limits follow it. Reassigns every item.
    void SetRowCount(int count);
    int rowCount() const { return rowCount_; }
    // Hands out the rows for the current view; with `force` every item is reported again (the
    // data behind the rows changed).
    void Refresh(bool force);
    // The row an item shows now, -1 when none.
    int RowOf(int childIndex) const;
    // The scroll view's local position that puts row `row` at the top of its clip region, and
    // the one that centres it (or the point `within` above the row's middle: a line inside a tall
    // row); both kept inside the list's ends.
    float OffsetForRowAtTop(int row) const;
    float OffsetForRowCentred(int row, float within = 0.f) const;
    // The layout-space extent of every row (the scroll view's bounds).
    UIRect RowBounds() const;
    UIScrollView* scrollView() const { return scroll_; }

private:
    void FindScroll();
    float ViewHeight() const;
    float MaxOffset() const;
    UIScrollView* scroll_ = nullptr;
    int rowCount_ = 0;
    std::vector<int> rows_;  // per child: the row it shows, -1 none
    // The scroll view's resting local y with row 0 at the top (taken when the list starts).
    float baseY_ = 0.f;
    bool started_ = false;
};

}  // namespace rr
