#pragma once
// The simulated rankings: the world ranking of 10000 players and the league of ten, computed on
// the device from the clock and a few numbers drawn once and saved (there is no server). A
// component on the game's root object beside the match manager, which reaches it as its
// `fakeRankManager`; anything else reaches it through Instance.
//
// World ranking: every simulated player's score follows from his position number and the number
// of six-hour periods since the first launch (GetNum); the player's own row carries the saved
// Exp. The sorted list is rebuilt when the period changes and patched when only Exp changed.
//
// League: the player and nine opponents in one of seven tiers. An opponent's score is the tier's
// start score for his place plus a growth by the hours since the season began; the player's place
// is the first opponent whose score the saved LeagueExp reaches. Seasons run in three-day spans
// of the clock; the first InitLeague of a new span pays the finished season's reward and puts the
// player back into the first tier.
//
// The clock is the player's device clock, and players move it. What this class does then:
//   - periods and hours before the start (the clock set back) count as 0: the world ranking
//     shows its base scores, the league its start scores;
//   - a clock set back before the season's start keeps that season running and pays nothing;
//   - a season start saved more than one season ahead of the clock (the clock was far ahead, then
//     put right) starts a new season without a reward: that season's standing means nothing;
//   - the new season is saved before the old one's reward goes out, so a game killed in between
//     loses that reward rather than paying it again at the next start;
//   - sums of scores and periods are done in 64 bits and clamped, so a clock years ahead gives big
//     numbers, never wrapped ones.
// Saved values out of their range (a damaged or edited save) are put back to a sane value with
// one warning each (Init repairs what it can in the save itself); every getter the screens use
// answers for any index.
//
// The opponents' draws and the random names come from a stream of this class's own, seeded from
// the game's seed: whether a season is due depends on the clock, and drawing from the match's
// stream would make a recorded run play differently on another day.
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"
#include "game/data/LocalDataType.h"
#include "game/data/RankNode.h"

namespace rr {

class FakeRankManager : public Component {
public:
    static inline SceneInstance<FakeRankManager> Instance;

    // The simulated players' names: one text resource, names separated by commas.
    static constexpr const char* kNamesPath = "names/PlayerNames";
    static constexpr int kRankCount = 10000;  // rows of the world ranking
    static constexpr int kLeaguePlaces = 10;  // the player and the opponents
    static constexpr int kTopTier = 7;
    // The player's own id lies in this range, past every simulated name (see GetNameById).
    static constexpr int kFirstPlayerId = 9900, kLastPlayerId = 9999;
    static constexpr int kNameOffsets = 2000;  // the saved RankNameIndex is below this

    // The names text, set with the scene (the main scene reads kNamesPath); split by Init.
    std::string asset;
    // The player's league place when the current match began (written by the league mode, read
    // by the result screens). A fresh season's place until a match sets it.
    int oldRank = kLeaguePlaces;
    std::vector<std::string> playerName;
    int primeNum = 99991;  // the guests' numbers: (id * factNum) mod primeNum
    int factNum = 3919;
    int playerId = 0;                 // the saved RankFirst, taken by Init
    std::vector<RankNode> nodeList;   // the world ranking, sorted (best first)
    int preTime = -1, preScore = -1;  // the period and Exp nodeList was built from
    // A fixed shuffle of -10..15: the step of a simulated score within a block of 30 periods.
    static constexpr std::array<int, 26> fakeArry = {-5, 6,   -9, 12, 11, -4, -1, 9,  5, -2, -8, 8,  13,
                                                     0,  -10, 14, -6, 10, 2,  7,  -7, 4, 1,  -3, 15, 3};

    // The season reward's way to the player: the shell sets it to open the season reward dialog
    // (which pays when it is closed). Unset (as long as there is no shell), InitLeague pays the
    // reward straight into the saved Money, so no season reward is ever lost. Called with the tier
    // the season was played in and the reward, only when the reward is above 0, after the new
    // season has been saved.
    std::function<void(int level, int reward)> onSeasonReward;

    void Awake() override;

    // --- the world ranking ---------------------------------------------------------------------
    // At start-up, after the first-launch set-up: splits the names, repairs the saved ranking and
    // league values that are out of range, takes playerId and builds the current period's list.
    void Init();
    // Six-hour periods since the first launch (local ticks now / six hours - RankTime); below 0
    // when the clock was set back before the first launch.
    static int CurrentPeriod();
    // The sorted world ranking for period `time`: higher score first, equal scores by lower id.
    // The same list while neither the period nor Exp changes. No allocation after the first build.
    const std::vector<RankNode>& GetRankList(int time);
    // The player's place (1-based) in nodeList; 1 when the player is not in it.
    int GetPlayerRank() const;
    // The score of simulated id `rank` in period `time` (a period below 0 counts as 0).
    static int GetNum(int rank, int time);
    // The name shown for a world-ranking id: a name of the list for ids within it, the saved
    // PlayerName for the player's own id past it, "Guest_" and five digits for any other.
    std::string GetNameById(int id) const;
    // The icon sprite of a world-ranking id (the selected role's for the player).
    std::string getIconById(int id) const;
    // The icon sprite of a role; the public icon for a role without one.
    static std::string GetRoleIcon(int roleId);
    // A name drawn from the list (the next opponent's).
    std::string GetRdName();

    // --- the league ----------------------------------------------------------------------------
    // Starts a new season when the current one is over (see the clock rules above). Called when
    // the start menu opens.
    void InitLeague();
    // Promotion within the season: the next tier, LeagueExp 0, nine new opponents; nothing in the
    // top tier.
    void InitNewLeague();
    // The current score of opponent `index` (1 to 9) of the player's tier.
    int GetCurrentLeagueScore(int index) const;
    // The current score of place `index` (1 to 10) in tier `level` (1 to 7); either out of range
    // is taken as the nearest valid one.
    int GetOtherLeagueScore(int level, int index) const;
    // The player's place, 1 to 10.
    int GetLeagueRank() const;
    // The generated opponents of the tiers the player is not in: name, flag (0-19), icon (0-19).
    std::string GetFakeName(int index, int id) const;
    int GetFakeFlag(int index, int id) const;
    int GetFakeIcon(int index, int id) const;
    // The saved opponent k (1 to 9) of the player's tier: name, flag and icon. A missing or
    // damaged entry (or k out of range) gives the generated opponent of that row instead.
    std::string GetLeagueName(int k) const;
    int GetLeagueFlag(int k) const;
    int GetLeagueIcon(int k) const;

    // The player's league table as the screens show it: the tier, the player's place and the
    // nine opponents' current scores (score[k - 1] for opponent k), from one read of each saved
    // value.
    struct LeagueTable {
        int level = 1;
        int place = kLeaguePlaces;
        std::array<int, kLeaguePlaces - 1> score{};
    };
    LeagueTable GetLeagueTable() const;
    // Whole hours from the season's start to now, never below 0.
    int64_t HoursIntoSeason() const;

    // The names of a names text: split at every comma, blanks round a name dropped, empty pieces
    // left out.
    static std::vector<std::string> SplitNames(std::string_view text);

private:
    enum Bad : uint32_t {
        kBadRankFirst = 1u << 0,
        kBadRankTime = 1u << 1,
        kBadNameIndex = 1u << 2,
        kBadLevel = 1u << 3,
        kBadLeagueTime = 1u << 4,
        kBadOpponents = 1u << 5,
        kBadNames = 1u << 6,
        kBadTables = 1u << 7,
    };
    // True the first time `what` goes wrong in this run (the caller then logs it).
    bool FirstTime(Bad what) const;
    void RepairSaved();
    void Rebuild(int time, int exp);
    int SavedLevel() const;
    int64_t SavedLeagueTime() const;
    int NameOffset() const;
    std::string NameAt(int64_t position) const;
    std::string GuestName(int64_t id) const;
    int Draw(int count);
    void DrawOpponents();
    std::vector<int> SavedOpponents(LocalDataType list) const;
    int LeagueScoreAt(int level, int index, int64_t hours) const;
    int RewardFor(int level, int place) const;
    void LogLeague(int tier, int day) const;

    // The simulated scores of one period span at most 3000 + 29 x 25 (see Rebuild).
    static constexpr size_t kScoreSpan = 4096;
    std::vector<int> rowScore_;  // by id, for the rebuild
    std::vector<int> slot_;      // the rebuild's counting slots, by score from the highest
    std::mt19937_64 random_;
    bool built_ = false;
    mutable uint32_t warned_ = 0;
};

}  // namespace rr
