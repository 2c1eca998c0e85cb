/*
 * Converts between calendar dates and ticks of 100 ns counted from 0001-01-01, and tells the
 * current local time in those ticks. Three atomics steer the clock: while the flag is set,
 * NowTicks returns the fixed time, otherwise the system's local time plus an offset. Set, Advance
 * and Clear change which of these applies.
 */
#include "engine/core/LocalClock.h"

#include <atomic>
#include <ctime>

namespace rr {
namespace {
std::atomic<bool> g_set{false};
std::atomic<int64_t> g_fixed{0};
std::atomic<int64_t> g_offset{0};

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls last and January and February belong to
    // the year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and the
    // result is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}
const int64_t kEpochDays1970 = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
}  // namespace

int64_t LocalClock::FromDate(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays1970;
    return days * TicksPerDay + (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
}

LocalClock::Date LocalClock::ToDate(int64_t ticks) {
    int64_t days = ticks / TicksPerDay;
    int64_t rem = (ticks % TicksPerDay) / TicksPerSecond;
    // Days since 0000-03-01, the start of an era of 400 March-based years. Tick 0 gives z = 306,
    // hence doy 306, mp 10, and so 1 January of year 1.
    int64_t z = days - kEpochDays1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d), static_cast<int>(rem / 3600),
            static_cast<int>(rem / 60 % 60), static_cast<int>(rem % 60)};
}

int LocalClock::DayOfWeek(int64_t ticks) {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks / TicksPerDay + 1) % 7);
}

int64_t LocalClock::NowTicks() {
    if (g_set.load()) return g_fixed.load();
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    struct tm local;
    localtime_r(&secs, &local);
    int64_t t = FromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec) +
                ts.tv_nsec / 100;
    return t + g_offset.load();
}

void LocalClock::Set(int64_t ticks) {
    // The time is stored before the flag, so a thread that sees the flag also finds the new time.
    g_fixed = ticks;
    g_set = true;
}

void LocalClock::Advance(int64_t ticks) {
    if (g_set.load()) {
        g_fixed += ticks;
    } else {
        // Shifts add up, and the clock keeps running from the shifted time until Clear drops the
        // offset.
        g_offset += ticks;
    }
}

void LocalClock::Clear() {
    g_set = false;
    g_offset = 0;
}

bool LocalClock::IsSet() { return g_set.load(); }

}  // namespace rr
