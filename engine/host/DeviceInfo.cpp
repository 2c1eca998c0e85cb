/*
 * Reads memory sizes from Linux's /proc and /sys text files and turns them into whole megabytes.
 * Failures travel as -1 from the parsers up to the public queries, without exceptions for missing
 * files. The graphics figure falls back to a share of the system figure when no card reports
 * memory of its own.
 */
#include "engine/host/DeviceInfo.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace rr {
namespace {
std::string ReadSmallFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) return {};
    // Reads up to 4096 bytes and then cuts to what arrived, because the sizes these kernel files
    // report do not tell their length. A missing file gives empty text, which the parsers turn
    // into -1.
    std::string text(4096, '\0');
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(f.gcount()));
    return text;
}

// Digits after optional blanks; false when there are none or the number overflows.
bool ParseU64(std::string_view s, uint64_t* out) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const char* b = s.data() + i;
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, *out);
    // Parsing stops at the first non-digit, so a trailing " kB" or newline does no harm.
    return ec == std::errc() && p != b;
}

// Caps at the largest int, so a huge value cannot turn negative and pass for a failure.
int ClampMB(uint64_t mb) { return mb > 0x7fffffffULL ? 0x7fffffff : static_cast<int>(mb); }
}  // namespace

int DeviceInfo::ParseMemTotalMB(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t at = 0;
    while (at < meminfo.size()) {
        size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        if (line.starts_with(kKey)) {
            uint64_t kb = 0;
            if (!ParseU64(line.substr(kKey.size()), &kb)) return -1;
            // For example, "MemTotal: 16315412 kB" gives 16315412 / 1024 = 15933.
            return ClampMB(kb / 1024);
        }
        at = end + 1;
    }
    return -1;
}

int DeviceInfo::ParseVramBytesMB(std::string_view text) {
    uint64_t bytes = 0;
    if (!ParseU64(text, &bytes)) return -1;
    return ClampMB(bytes / (1024 * 1024));
}

int DeviceInfo::SystemMemoryMB() { return ParseMemTotalMB(ReadSmallFile("/proc/meminfo")); }

int DeviceInfo::GraphicsMemoryMB() {
    int best = -1;
    std::error_code ec;
    // Non-throwing iteration: a card vanishing under us must not take the game down.
    std::filesystem::directory_iterator it("/sys/class/drm", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        auto vram = it->path() / "device" / "mem_info_vram_total";
        // The folder also lists connectors and cards whose driver has no such file; they are
        // passed over.
        if (!std::filesystem::exists(vram, ec)) continue;
        int mb = ParseVramBytesMB(ReadSmallFile(vram.string()));
        if (mb > best) best = mb;
    }
    // A card reporting 0 MB also takes the fallback: with 16384 MB of system memory the answer is
    // 4096.
    if (best > 0) return best;
    int system = SystemMemoryMB();
    // Tested before dividing, since -1 / 4 is 0 in integers and would hide the failure.
    return system < 0 ? -1 : system / 4;
}

}  // namespace rr
