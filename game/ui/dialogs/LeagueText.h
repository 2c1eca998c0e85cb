#pragma once
// The texts and safe readings the league dialogs share: the time left in a league period, place
// ordinals, league names and badges, the score plates of the two teams, and the saved league
// tier kept inside 1..7 (a damaged save must never index past the tables).
#include <cstdint>
#include <string>

namespace rr {

struct LeagueText {
    static constexpr int kTopLeague = 7;

    // "HHhMMm" left in the 72-hour period of `now`; "00h00m" when the period that started at
    // `leagueTime` is not the current one.
    static std::string TimeLeft(int64_t now, int64_t leagueTime);
    // 1 "1st", 2 "2nd", 3 "3rd"; everything else the number + "th" (21 gives "21th").
    static std::string Ordinal(int n);
    // The saved league tier, 1..7; anything else is logged and read as the nearest tier.
    static int SavedLeagueLevel();
    // A tier brought inside 1..7 (logged when it was not).
    static int ClampLevel(int level, const char* what);
    // The name of tier `level` from the league table the caller names ("" when missing).
    static std::string StepName(int level);     // LeagueConfigNew
    static std::string OldStepName(int level);  // LeagueConfig
    // The score plate of a role's team: "UI_zhanDou_deFen_di_" + its resource without "BM_".
    static std::string ScorePlate(int roleId);
    // A count shown on a label: never negative.
    static int NonNegative(int v) { return v < 0 ? 0 : v; }
};

}  // namespace rr
