#pragma once
// The animation state names every character model answers to. The numbered families are a
// prefix and a number in two digits: dunk 7 plays "dunk07", cheer 3 "show03".
namespace rr {

struct MyAnimationName {
    static constexpr const char* Idle = "idle01";
    static constexpr const char* IdleWithBallL = "idleLeftDribble01";
    static constexpr const char* IdleWithBallR = "idleRightDribble01";
    static constexpr const char* Run = "run01";
    static constexpr const char* RunWithBallL = "runLeftDribble01";
    static constexpr const char* RunWithBallR = "runRightDribble01";
    static constexpr const char* Sprint = "sprint01";
    static constexpr const char* Dunk = "dunk";  // prefix
    static constexpr const char* Hit = "beHit01";
    static constexpr const char* Win = "show";  // prefix: the cheers
    static constexpr const char* Lose = "lose01";
    static constexpr const char* Stand = "stand";           // prefix: the model stage's standing poses
    static constexpr const char* Free = "free";             // prefix: the shop model's idle poses
    static constexpr const char* ShotUp = "tiaotou";        // jump shot, no turn
    static constexpr const char* ShotLeft = "houyangzuo";   // fade-away turning left
    static constexpr const char* ShotRight = "houyangyou";  // fade-away turning right
    static constexpr const char* ShotDown = "houyang";      // fade-away turning back
};

}  // namespace rr
