#include "engine/ui/UILabelList.h"

#include "engine/ui/UILabel.h"

namespace rr {

void UILabelList::Add(UILabel* label) {
    if (label->listIndex_ >= 0) return;
    label->listIndex_ = static_cast<int>(labels_.size());
    labels_.push_back(label);
}

void UILabelList::Remove(UILabel* label) {
    const int i = label->listIndex_;
    if (i < 0 || static_cast<size_t>(i) >= labels_.size() || labels_[static_cast<size_t>(i)] != label) return;
    // The last one takes the gap: removal costs nothing, and the order means nothing (one
    // label's layout never depends on another's).
    UILabel* last = labels_.back();
    labels_[static_cast<size_t>(i)] = last;
    last->listIndex_ = i;
    labels_.pop_back();
    label->listIndex_ = -1;
}

}  // namespace rr
