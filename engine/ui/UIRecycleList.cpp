/*
 * Matches a small pool of child items to the rows in view. FindScroll acts once, from Start or an
 * earlier SetRowCount: it lines row 0 up with the clip region's top and offers RowBounds as the
 * scroll view's limits. Refresh then picks the rows around the clip's middle and, unless forced,
 * reports only items whose row changed, with rows_ remembering what each child holds. The offset
 * functions count from baseY_, the view's resting position.
 */
#include "engine/ui/UIRecycleList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace rr {

void UIRecycleList::FindScroll() {
    // Taken again after scrolling, baseY_ would include the scrolled distance and shift the
    // offsets below.
    if (started_) return;
    started_ = true;
    Transform* up = transform()->parent();
    scroll_ = up ? up->gameObject()->GetComponent<UIScrollView>() : nullptr;
    if (!scroll_) return;
    baseY_ = scroll_->transform()->localPosition().y;
    // Row 0's top edge on the clip region's top edge.
    if (const UIPanel* p = scroll_->panel()) {
        const float top = p->clipCenter.y + p->clipOffset.y + p->clipSize.y * 0.5f;
        Vec3 at = transform()->localPosition();
        at.y = top - itemSize * 0.5f;
        transform()->SetLocalPosition(at);
    }
    if (!scroll_->boundsProvider) scroll_->boundsProvider = [this] { return RowBounds(); };
}

void UIRecycleList::Start() {
    FindScroll();
    Refresh(true);
}

void UIRecycleList::SetRowCount(int count) {
    FindScroll();
    rowCount_ = std::max(0, count);
    Refresh(true);
}

int UIRecycleList::RowOf(int childIndex) const {
    if (childIndex < 0 || childIndex >= static_cast<int>(rows_.size())) return -1;
    return rows_[static_cast<size_t>(childIndex)];
}

float UIRecycleList::ViewHeight() const {
    const UIPanel* p = scroll_ ? scroll_->panel() : nullptr;
    return p ? p->clipSize.y : 0.f;
}

// 100 rows of 50 in a view of 600 give 4400; a list that fits gives 0 and keeps both offsets at
// baseY_.
float UIRecycleList::MaxOffset() const { return std::max(0.f, rowCount_ * itemSize - ViewHeight()); }

float UIRecycleList::OffsetForRowAtTop(int row) const {
    return baseY_ + std::clamp(row * itemSize, 0.f, MaxOffset());
}

float UIRecycleList::OffsetForRowCentred(int row, float within) const {
    return baseY_ +
           std::clamp(row * itemSize - within + itemSize * 0.5f - ViewHeight() * 0.5f, 0.f, MaxOffset());
}

UIRect UIRecycleList::RowBounds() const {
    const float half = itemSize * 0.5f;
    const float last = static_cast<float>(std::max(0, rowCount_ - 1));
    const Mat4& m = transform()->localToWorldMatrix();
    const Vec3 p0 = m.MultiplyPoint3x4({-half, -last * itemSize - half, 0});
    const Vec3 p1 = m.MultiplyPoint3x4({half, half, 0});
    return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
}

void UIRecycleList::Refresh(bool force) {
    const auto& kids = transform()->children();
    const int n = static_cast<int>(kids.size());
    if (static_cast<int>(rows_.size()) != n) {
        rows_.assign(static_cast<size_t>(n), -1);
        force = true;
    }
    if (n == 0 || itemSize <= 0.f) return;

    // The row under the middle of the clip region, and the window of n rows around it.
    float centreRow = 0.f;
    if (scroll_ && scroll_->panel()) {
        const UIRect clip = scroll_->panel()->worldClip();
        const Vec3 mid{(clip.x0 + clip.x1) * 0.5f, (clip.y0 + clip.y1) * 0.5f, 0};
        centreRow = -transform()->InverseTransformPoint(mid).y / itemSize;
    }
    // A pool of 5 centred on row 7 starts at floor(7 - 2.5 + 0.5) = 5 and covers rows 5 to 9.
    int first = static_cast<int>(std::floor(centreRow - n * 0.5f + 0.5f));
    first = std::clamp(first, 0, std::max(0, rowCount_ - n));

    for (int k = 0; k < n; ++k) {
        // The one row of the window equal to k modulo n; adding n covers k < first, where % can
        // give a negative. With n = 5 and first = 7, child 2 holds row 7; at first = 8 it takes
        // row 12 and the others keep theirs.
        const int row = first + (((k - first) % n) + n) % n;
        Transform* t = kids[static_cast<size_t>(k)];
        int& held = rows_[static_cast<size_t>(k)];
        if (row >= rowCount_) {
            // A fresh pool already reads -1 though its items may be on, so force is what switches
            // them off.
            if (held != -1 || force) t->gameObject()->SetActive(false);
            held = -1;
            continue;
        }
        if (row == held && !force) continue;
        if (held == -1) t->gameObject()->SetActive(true);
        held = row;
        Vec3 at = t->localPosition();
        at.y = -row * itemSize;
        t->SetLocalPosition(at);
        if (onUpdateItem) onUpdateItem(t->gameObject(), k, row);
    }
}

}  // namespace rr
