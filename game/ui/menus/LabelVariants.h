#pragma once
// A label that goes back and forth between a few texts (an item's price, how to unlock it, a
// court's progress): each text is rendered once into a label of its own, a copy of the first
// made beside it, and showing a text again only switches which one is shown. Paging through
// the shop so re-renders nothing (a label renders its picture, and allocates, on every new text).
//
// The caller's handle to the label is kept pointing at the one on show, so whoever reads it
// reads what the player sees.
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"

namespace rr {

class UILabel;

class LabelVariants {
public:
    // Shows `text` in the label `slot` names (the first call takes that label as the model of
    // the copies) and points `slot` at it.
    void Show(Handle<UILabel>& slot, std::string_view text);
    // Hides every variant.
    void Hide();

private:
    std::vector<Handle<UILabel>> labels_;
};

}  // namespace rr
