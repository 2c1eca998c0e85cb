/*
 * Turns the device's memory and screen width into one quality level and keeps it. The isShow
 * questions go through CurrentQuality, so whichever comes first triggers the detection and the
 * rest compare against the stored level.
 */
#include "game/platform/QualityManager.h"

#include "engine/core/Log.h"
#include "engine/host/DeviceInfo.h"
#include "engine/input/Input.h"

namespace rr {
namespace {
std::optional<DeviceFigures>& Override() {
    static std::optional<DeviceFigures> o;
    return o;
}
}  // namespace

Quality QualityManager::Classify(int g, int m, int w) {
    // All three limits must be passed, so a width of exactly 480 gives Worst whatever the memory.
    // Beyond that width no longer matters: 400 MB graphics with 2000 MB system is Medium, 300 with
    // 4000 is Low, and High needs at least 1000 and 3000.
    if (g > 109 && m > 849 && w > 480) {
        if (g > 349 && m > 1499) return (g >= 1000 && m >= 3000) ? Quality::High : Quality::Medium;
        return Quality::Low;
    }
    return Quality::Worst;
}

DeviceFigures QualityManager::ReadDeviceFigures() {
    // Unknown memory reads as -1, which classifies as Worst: a device that cannot tell gets the
    // light visuals rather than a stutter.
    return {DeviceInfo::GraphicsMemoryMB(), DeviceInfo::SystemMemoryMB(), Input::screenWidth()};
}

Quality QualityManager::CurrentQuality() {
    if (!hasInit) {
        const DeviceFigures f = Override() ? *Override() : ReadDeviceFigures();
        currentQuality = Classify(f.graphicsMemoryMB, f.systemMemoryMB, f.screenWidth);
        hasInit = true;
        Log::Debug(QualityName(currentQuality));
        Log::Debug("Quality :", static_cast<int>(currentQuality));
        Log::Debug("Mem: ", f.systemMemoryMB);
        Log::Debug("Graphic Mem :", f.graphicsMemoryMB);
    }
    return currentQuality;
}

bool QualityManager::isShowFx() { return CurrentQuality() > Quality::Worst; }
bool QualityManager::isShowSceneExtraSamll() { return CurrentQuality() > Quality::Worst; }
bool QualityManager::isShowSceneExtraBig() { return CurrentQuality() > Quality::Low; }
bool QualityManager::isShowShadowAndOutline() { return CurrentQuality() > Quality::Low; }

// Has no effect on a level already detected until Reset is called.
void QualityManager::SetDeviceFigures(std::optional<DeviceFigures> figures) { Override() = figures; }

void QualityManager::Reset() {
    hasInit = false;
    currentQuality = Quality::Low;
}

}  // namespace rr
