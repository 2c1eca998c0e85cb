#include "engine/input/GameArea.h"

#include <algorithm>

namespace rr {

GameArea FitGameArea(int drawW, int drawH) {
    if (drawW <= 0 || drawH <= 0) return {};
    // Compare shapes in integers: float ratios put a 1-pixel bar on exact 9:16 windows.
    const int64_t w = drawW, h = drawH;
    GameArea a{0, 0, drawW, drawH};
    if (w * kGameWidestH > h * kGameWidestW) {
        // Wider than 9:16: full height, bars left and right.
        a.w = static_cast<int>(std::min<int64_t>(w, (h * kGameWidestW + kGameWidestH / 2) / kGameWidestH));
        a.x = (drawW - a.w) / 2;
    } else if (w * kGameTallestH < h * kGameTallestW) {
        // Taller than 9:21: full width, bars above and below.
        a.h = static_cast<int>(std::min<int64_t>(h, (w * kGameTallestH + kGameTallestW / 2) / kGameTallestW));
        a.y = (drawH - a.h) / 2;
    }
    return a;
}

bool AreaPointer::Map(InputEvent::Type type, Vec2 p, InputEvent* out) {
    const float left = static_cast<float>(area_.x), bottom = static_cast<float>(area_.y);
    const float right = left + static_cast<float>(area_.w), top = bottom + static_cast<float>(area_.h);
    const bool inside = p.x >= left && p.x < right && p.y >= bottom && p.y < top;
    switch (type) {
        case InputEvent::PointerDown:
            // A second press without a lift is the same finger: keep following it.
            if (!pressed_ && !inside) {
                onBar_ = true;
                return false;
            }
            pressed_ = true;
            onBar_ = false;
            break;
        case InputEvent::PointerMove:
            if (onBar_ || (!pressed_ && !inside)) return false;
            break;
        case InputEvent::PointerUp:
            onBar_ = false;
            if (!pressed_) return false;
            pressed_ = false;
            break;
        default:
            return false;
    }
    *out = InputEvent{type, std::clamp(p.x, left, right) - left, std::clamp(p.y, bottom, top) - bottom};
    return true;
}

}  // namespace rr
