#pragma once
// Classifies the device once, on first use, from its graphics memory, system memory and screen
// width, and answers which optional visuals it gets: particle effects and ball trails, the small
// and big court extras, character shadows and outlines.
#include <optional>

#include "game/platform/Quality.h"

namespace rr {

// What the detection looks at, in megabytes and pixels.
struct DeviceFigures {
    int graphicsMemoryMB = 0;
    int systemMemoryMB = 0;
    int screenWidth = 0;
};

class QualityManager {
public:
    QualityManager() = delete;

    static inline bool hasInit = false;
    static inline Quality currentQuality = Quality::Low;  // until detected

    // The level, detected on the first call.
    static Quality CurrentQuality();
    static bool isShowFx();                // above Worst
    static bool isShowSceneExtraSamll();   // above Worst
    static bool isShowSceneExtraBig();     // above Low
    static bool isShowShadowAndOutline();  // above Low

    // The rule itself: g graphics memory and m system memory in MB, w screen width in pixels.
    static Quality Classify(int g, int m, int w);

    // Figures to detect from in place of the device's (tests, tools); nothing: the device's own.
    static void SetDeviceFigures(std::optional<DeviceFigures> figures);
    // The device's figures: its memory as the system reports it, the screen's width.
    static DeviceFigures ReadDeviceFigures();
    // Forgets the detection, so the next use detects again (tests, and a changed override).
    static void Reset();
};

}  // namespace rr
