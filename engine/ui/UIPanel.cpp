/*
 * Works out a panel's clip region in layout space from its world position and scale, then narrows
 * it by the panels above.
 */
#include "engine/ui/UIPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace rr {

UIRect UIPanel::worldClip() const {
    UIRect r = UIRect::Infinite();
    if (clipping == Clipping::Clip) {
        Vec3 p = gameObject()->transform()->position();
        Vec3 s = gameObject()->transform()->lossyScale();
        float cx = p.x + (clipCenter.x + clipOffset.x) * s.x, cy = p.y + (clipCenter.y + clipOffset.y) * s.y;
        float hw = clipSize.x * 0.5f * s.x, hh = clipSize.y * 0.5f * s.y;
        r = {cx - hw, cy - hh, cx + hw, cy + hh};
    }
    // Only the nearest panel above is asked: its own call carries on up to the next one.
    for (Transform* t = gameObject()->transform()->parent(); t; t = t->parent())
        if (auto* up = t->gameObject()->GetComponent<UIPanel>()) return r.Intersect(up->worldClip());
    return r;
}

}  // namespace rr
