#pragma once
// Local wall-clock time as "local ticks": 100-ns intervals since 00:00 of 1 January of year 1
// in the device's time zone. The saved times and the simulated rankings count in it. Tests and
// tools set it; the game only reads it.
#include <cstdint>

namespace rr {

class LocalClock {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;

    static int64_t NowTicks();
    // Pins the clock to a value until cleared; Advance moves a pinned clock, or shifts a live one.
    static void Set(int64_t ticks);
    static void Advance(int64_t ticks);
    static void Clear();
    static bool IsSet();

    // Civil date helpers (proleptic Gregorian).
    static int64_t FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    struct Date {
        int year, month, day, hour, minute, second;
    };
    static Date ToDate(int64_t ticks);
    // 0 = Sunday.
    static int DayOfWeek(int64_t ticks);
};

}  // namespace rr
