/*
 * Turns league numbers into display text and brings damaged values back into range. The functions
 * keep no state; they work from their arguments, the config tables and the local save.
 */
#include "game/ui/dialogs/LeagueText.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {
namespace {
// Floor division and modulo: a clock set before year 1 must not give negative minutes.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// The result takes the sign of b: FloorMod(-5, 60) is -5 + 60 = 55, where plain % would give -5.
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }
}  // namespace

std::string LeagueText::TimeLeft(int64_t now, int64_t leagueTime) {
    constexpr int64_t P = HelpUtil::leagueRefreshTime, H = HelpUtil::hourTime, M = HelpUtil::minTime;
    // Periods are counted from time 0 in steps of P, so two times match when their period numbers
    // do, however far apart they are within it.
    if (FloorDiv(leagueTime, P) != FloorDiv(now, P)) return "00h00m";
    // At 1 h 30 min into a 72-hour period, 70 h 30 min remain: hours is 70, and minutes, counted
    // to the next full hour, is 30. Started minutes are dropped.
    const int64_t hours = (P - FloorMod(now, P)) / H;
    const int64_t minutes = (H - FloorMod(now, H)) / M;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lldh%02lldm", static_cast<long long>(hours),
                  static_cast<long long>(minutes));
    return buf;
}

std::string LeagueText::Ordinal(int n) {
    switch (n) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(n) + "th";
    }
}

int LeagueText::ClampLevel(int level, const char* what) {
    if (level >= 1 && level <= kTopLeague) return level;
    // Takes the nearest end: 0 becomes 1 and 9 becomes 7. `what` only tells the log where the
    // value came from.
    const int fixed = std::clamp(level, 1, kTopLeague);
    Log::Warn(what, ": league tier ", level, " is outside 1..", kTopLeague, "; shown as ", fixed);
    return fixed;
}

int LeagueText::SavedLeagueLevel() {
    return ClampLevel(LocalDataManager::GetLocalData(LocalDataType::LeagueLevel, 1), "saved LeagueLevel");
}

std::string LeagueText::StepName(int level) {
    const LeagueConfigNew* c = CsvUtils::GetLeagueConfigNew(level);
    return c ? c->stepName : std::string();
}

std::string LeagueText::OldStepName(int level) {
    const LeagueConfig* c = CsvUtils::GetLeagueConfig(level);
    // A tier missing from the old table takes its name from the new one.
    return c ? c->stepName : StepName(level);
}

std::string LeagueText::ScorePlate(int roleId) {
    // Stays empty for an unknown role, so the caller then gets the bare prefix, not an empty
    // string.
    std::string name;
    if (const BasicRole* r = CsvUtils::GetRole(roleId)) name = r->resource;
    for (size_t at = name.find("BM_"); at != std::string::npos; at = name.find("BM_", at)) name.erase(at, 3);
    return "UI_zhanDou_deFen_di_" + name;
}

}  // namespace rr
