#pragma once
// A colour (with alpha) over a 0..1 parameter: particles over their life, trails over their
// length. Keys are linear; outside them the end keys hold. No keys: white.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

namespace rr {

struct ColorGradient {
    std::vector<std::pair<float, Color4>> keys;  // sorted by time

    ColorGradient() = default;
    ColorGradient(std::initializer_list<std::pair<float, Color4>> k) : keys(k) {
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    static ColorGradient Fade(const Color4& from, const Color4& to) { return {{0.f, from}, {1.f, to}}; }

    Color4 Evaluate(float t) const {
        if (keys.empty()) return Color4::White();
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].first) {
                const auto& a = keys[i - 1];
                const auto& b = keys[i];
                float span = b.first - a.first;
                return Color4::Lerp(a.second, b.second, span > 0 ? (t - a.first) / span : 1.f);
            }
        return keys.back().second;
    }
};

}  // namespace rr
