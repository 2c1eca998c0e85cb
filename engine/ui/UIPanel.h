#pragma once
// Groups widgets for drawing order and clipping. Panels draw in ascending depth, the widgets of
// one panel in ascending widget depth. A clipping panel hides whatever lies outside its region;
// scroll views move the panel and shift clipOffset the other way, so the region stays put on
// screen while the contents move.
#include "engine/math/Vec.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIWidget.h"

namespace rr {

class UIPanel : public Component {
public:
    UIPanel() { AddKindBits(kUIPanelKind); }
    enum class Clipping { None, Clip };
    int depth = 0;
    float alpha = 1.f;
    Clipping clipping = Clipping::None;
    Vec2 clipCenter{};   // in the panel's own space
    Vec2 clipSize{720, 1280};
    Vec2 clipOffset{};

    // The clip region in layout space, intersected with the clip of any panel above; the
    // infinite rectangle when nothing clips.
    UIRect worldClip() const;
    bool IsVisible(Vec2 layoutPoint) const { return worldClip().Contains(layoutPoint); }
};

}  // namespace rr
