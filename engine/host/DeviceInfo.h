#pragma once
// What the device says about itself that the game sizes its visuals by: system memory and the
// memory the GPU can use, in megabytes. On Linux these come from /proc/meminfo and the DRM
// driver's files in /sys; the parsers are separate so they can be checked on any text.
#include <string_view>

namespace rr {

class DeviceInfo {
public:
    // MemTotal of a /proc/meminfo text, in megabytes (kB / 1024, rounded down); -1 when absent
    // or unreadable.
    static int ParseMemTotalMB(std::string_view meminfo);
    // A DRM "mem_info_vram_total" text (bytes, decimal) in megabytes; -1 when unreadable.
    static int ParseVramBytesMB(std::string_view text);

    // -1 when it cannot be told.
    static int SystemMemoryMB();
    // The largest dedicated video memory any DRM card reports. A GPU without its own memory
    // (integrated, or software rendering) shares the system's: a quarter of it is counted, the
    // share such drivers commonly set aside. -1 when not even the system memory is known.
    static int GraphicsMemoryMB();
};

}  // namespace rr
