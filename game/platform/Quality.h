#pragma once
// The device's quality level: which optional visuals it gets.
#include <string_view>

namespace rr {

enum class Quality {
    Worst = 0,
    Low = 1,
    Medium = 2,
    High = 3,
};

// "Worst", "Low", "Medium", "High" (the level's name, also its analytics value).
constexpr std::string_view QualityName(Quality q) {
    switch (q) {
        case Quality::Worst:
            return "Worst";
        case Quality::Low:
            return "Low";
        case Quality::Medium:
            return "Medium";
        case Quality::High:
            return "High";
    }
    return "";
}

}  // namespace rr
