#pragma once
// The keys of the saved data. A key is the member's name written out exactly (case matters:
// `sceneNum` begins with a lower-case letter); a few keys are a name followed by an id in
// decimal, such as RoleFlag3 for role 3. The numeric values are part of the saved format's
// history: never reorder or renumber them. Beside each member: its encoding, the default most
// readers pass, and what it holds (LocalDataManager has the encodings).
#include <string>
#include <string_view>

namespace rr {

enum class LocalDataType {
    Music = 0,            // no operation reads or writes it
    Sound = 1,            // bool, default true: sound effects and music on; the game never writes it
    Vibrating = 2,        // bool, default true: vibration on; the game never writes it
    Rate = 3,             // bool, default false: the player accepted the rating prompt
    IsFirst = 4,          // int, default 0: 1 once the first launch has been set up (SetLogin)
    FirstGame = 5,        // bool, default false: the in-match screen has opened once
    Tutor = 6,            // bool, default false: the first decided league match ended; no more tutorial
    FirstWholeMatch = 7,  // bool, default false: the first league match has been won
    Exp = 8,              // int, default 0: experience; turned into a league tier at start-up
    Money = 9,            // int, default 0: the currency (diamonds)
    RoleId = 10,          // int, default 0: the selected role
    SceneId = 11,         // int, default 0: the selected court
    BallId = 12,          // int, default 0: the selected ball
    RoleFlag = 13,        // int per id, default 0: RoleFlag<id>: 1 when the role is owned
    SceneFlag = 14,       // int per id, default 0: SceneFlag<id>: 1 when the court is owned
    BallFlag = 15,        // int per id, default 0: BallFlag<id>: 1 when the ball is owned
    Steal = 16,           // int, default 0: balls stolen
    Bump = 17,            // int, default 0: players knocked flying
    Win = 18,             // int, default 0: matches won
    WinStreak = 19,       // no operation reads or writes it
    MaxStreak = 20,       // no operation reads or writes it
    FiveWin = 21,         // int, default 0: raised by the chest and result screens; times the rating prompt
    Score = 22,           // int, default 0: points scored by the player's team
    Game = 23,            // int, default 0: matches started
    ScoreByPlayer = 24,   // int, default 0: points scored by the player's own character
    NewBall = 25,         // int list, default empty: balls obtained and not yet looked at in the shop
    NewScene = 26,        // int list, default empty: the same for courts
    NewRole = 27,         // int list, default empty: the same for roles
    RankTime = 28,        // int, default 0: local ticks at the first launch / six hours
    RankFirst = 29,       // int, default 0: the player's id in the world ranking (9900 to 9999)
    RankNameIndex = 30,   // int, default 0: offset into the simulated players' names
    RankFlag = 31,        // int per id, default 0: RankFlag<id>: 1 once that rank was reported
    VideoTime = 32,       // text, default "0": seconds (local ticks / one second); unused by the game
    LeagueTime = 33,      // long, default 0: local ticks at the start of the league season
    LeagueExp = 34,       // int, default 0: league score in the current season
    LeagueLevel = 35,     // int, default 1: league tier, 1 to 7
    LeagueName = 36,      // int list, default empty: name indices of the league opponents
    LeagueFlag = 37,      // int list, default empty: their country flag indices
    LeagueIcon = 38,      // int list, default empty: their icon indices
    WinRateFlag = 39,     // bool, default false: the rating prompt of the third result screen was shown
    WinNumForAd = 40,     // no operation reads or writes it
    AdFlag0 = 41,         // no operation reads or writes it
    AdFlag1 = 42,         // no operation reads or writes it
    PlayerName = 43,      // text, default "Player": the player's name
    PlayerFlag = 44,      // int, default 0: the player's country flag index; the game never writes it
    TaskLevel = 45,       // int, default 1: the next level to win on the progress road
    TaskScore = 46,       // int list, default empty: final scores of won levels, two per level
    CardNum = 47,         // int, default 0: keys collected toward the card chest, 0 to 3
    CardShow = 48,        // int, default 1: one more than the card chests opened
    KeyNum = 49,          // int, default 2: position in the key cycle of the levels
    GetKey = 50,          // bool, default false: a key was picked up in the current level
    sceneNum = 51,        // int, default -1: the court the court-progress bar leads to
    sceneLoopNum = 52,    // int, default 0: the step of the court-progress ladder
    sceneProgress = 53,   // int, default 0: progress points toward that court
    FirstGuide = 54,      // bool, default false: the first decided league match was reported
};

inline constexpr int LocalDataTypeCount = 55;

// The member's name, which is its key; empty for a value outside the enumeration.
std::string_view LocalDataTypeName(LocalDataType type);
// The name immediately followed by `id` in decimal, without sign or padding (ids are not
// negative; a negative one keeps its minus sign rather than colliding with another key).
std::string LocalDataKey(LocalDataType type, int id);

}  // namespace rr
