/*
 * Turns a saved-data type into the text key it is stored under. A constant table holds the names
 * in value order, and compile-time checks tie it to the enumeration, so a lookup is plain indexing
 * by the numeric value. The key for an id is built on the same lookup with the number appended.
 */
#include "game/data/LocalDataType.h"

#include <array>

namespace rr {
namespace {
// One name per line, in the order of the values, so a misplaced key shows at a glance.
// clang-format off
constexpr std::array<std::string_view, LocalDataTypeCount> kNames = {
    "Music",            // 0
    "Sound",            // 1
    "Vibrating",        // 2
    "Rate",             // 3
    "IsFirst",          // 4
    "FirstGame",        // 5
    "Tutor",            // 6
    "FirstWholeMatch",  // 7
    "Exp",              // 8
    "Money",            // 9
    "RoleId",           // 10
    "SceneId",          // 11
    "BallId",           // 12
    "RoleFlag",         // 13
    "SceneFlag",        // 14
    "BallFlag",         // 15
    "Steal",            // 16
    "Bump",             // 17
    "Win",              // 18
    "WinStreak",        // 19
    "MaxStreak",        // 20
    "FiveWin",          // 21
    "Score",            // 22
    "Game",             // 23
    "ScoreByPlayer",    // 24
    "NewBall",          // 25
    "NewScene",         // 26
    "NewRole",          // 27
    "RankTime",         // 28
    "RankFirst",        // 29
    "RankNameIndex",    // 30
    "RankFlag",         // 31
    "VideoTime",        // 32
    "LeagueTime",       // 33
    "LeagueExp",        // 34
    "LeagueLevel",      // 35
    "LeagueName",       // 36
    "LeagueFlag",       // 37
    "LeagueIcon",       // 38
    "WinRateFlag",      // 39
    "WinNumForAd",      // 40
    "AdFlag0",          // 41
    "AdFlag1",          // 42
    "PlayerName",       // 43
    "PlayerFlag",       // 44
    "TaskLevel",        // 45
    "TaskScore",        // 46
    "CardNum",          // 47
    "CardShow",         // 48
    "KeyNum",           // 49
    "GetKey",           // 50
    "sceneNum",         // 51
    "sceneLoopNum",     // 52
    "sceneProgress",    // 53
    "FirstGuide",       // 54
};
// clang-format on
// A short list would zero-fill the tail; anchors catch a shifted one.
static_assert([] {
    for (std::string_view n : kNames)
        if (n.empty()) return false;
    return true;
}());
// These pin positions 13, 43, 51 and 54, so a name inserted or left out before one of them stops
// the build. A new value needs its name at the matching position and a higher LocalDataTypeCount.
static_assert(kNames[static_cast<size_t>(LocalDataType::RoleFlag)] == "RoleFlag");
static_assert(kNames[static_cast<size_t>(LocalDataType::PlayerName)] == "PlayerName");
static_assert(kNames[static_cast<size_t>(LocalDataType::sceneNum)] == "sceneNum");
static_assert(kNames[static_cast<size_t>(LocalDataType::FirstGuide)] == "FirstGuide");
}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run and callers
// need not copy it.
std::string_view LocalDataTypeName(LocalDataType type) {
    const int i = static_cast<int>(type);
    // Must come before the indexing: a number cast to the enumeration can lie outside 0 to 54.
    if (i < 0 || i >= LocalDataTypeCount) return {};
    return kNames[static_cast<size_t>(i)];
}

// RoleFlag with id 3 gives "RoleFlag3"; there is no separator between the two parts.
std::string LocalDataKey(LocalDataType type, int id) {
    std::string key(LocalDataTypeName(type));
    key += std::to_string(id);
    return key;
}

}  // namespace rr
