#pragma once
// Every motion a match character has, under the state names the game plays: locomotion with and
// without the ball, the dunks (one per row of the dunk table, timed to its key frames), the shots,
// the knock-back, the cheers, the disappointment and the menu poses.
#include <string>
#include <vector>

#include "game/content/characters/BodyMotion.h"

namespace rr {

struct Dunk;

namespace CharacterStates {
inline constexpr const char* kIdle = "idle01";
inline constexpr const char* kIdleWithBallL = "idleLeftDribble01";
inline constexpr const char* kIdleWithBallR = "idleRightDribble01";
inline constexpr const char* kRun = "run01";
inline constexpr const char* kRunWithBallL = "runLeftDribble01";
inline constexpr const char* kRunWithBallR = "runRightDribble01";
inline constexpr const char* kSprint = "sprint01";
inline constexpr const char* kHit = "beHit01";
inline constexpr const char* kLose = "lose01";
inline constexpr const char* kShotUp = "tiaotou";
inline constexpr const char* kShotLeft = "houyangzuo";
inline constexpr const char* kShotRight = "houyangyou";
inline constexpr const char* kShotDown = "houyang";
// Numbered families: prefix + the number in two digits.
inline constexpr const char* kDunk = "dunk";
inline constexpr const char* kShow = "show";
inline constexpr const char* kStand = "stand";
inline constexpr const char* kFree = "free";
inline constexpr int kShowCount = 8;   // cheers show01 .. show08
inline constexpr int kStandCount = 5;  // stand01 .. stand05 and free01 .. free05

// "dunk07", "show03": a prefix and a number written with (at least) two digits.
std::string Numbered(const char* prefix, int number);
}  // namespace CharacterStates

// The moments of a dunk, from its row (frames at 30 per second), shared by its clip and its
// travel curve so that the strides of the run-up and the ground they cover belong together.
struct DunkTiming {
    float len = 0;      // dunkActFrame
    float top = 0;      // the highest point: the first touchFrame
    float takeoff = 0;  // the last stride's push-off
    float slam = 0;     // the second key frame: through the rim, or hanging on it
    float land = 0;     // the last key frame: the feet are back on the floor
    int steps = 3;      // strides of the run-up: three for the quick families, five for the long
};
DunkTiming DunkTimingOf(const Dunk& row);

// The dunk motions are timed by their rows: a dunk's length is `dunkActFrame`, its highest point
// the first `touchFrame` (frames at 30 per second), where the game has lifted the body by the
// row's first `offsetNum` height; the clip holds the ball over the rim at that moment.
std::vector<Motion> LocomotionMotions(const BodyShape& shape);
std::vector<Motion> DunkMotions(const BodyShape& shape, const std::vector<const Dunk*>& dunks);
std::vector<Motion> ShotMotions(const BodyShape& shape);
std::vector<Motion> ShowMotions(const BodyShape& shape);

// The height (court units) at which the game holds a dunking actor `t` seconds into dunk `row`.
float DunkRootHeight(const Dunk& row, float t);

}  // namespace rr
