#pragma once
// The three enumerations every part of the match shares. Their numbers are part of the game's
// contract: E_MoveType's order 1 to 6 is the strength order of a collision (the higher wins).
#include <cstdint>

namespace rr {

enum class E_ActorType : int32_t { Ai = 0, MyPlayer = 1 };

enum class E_TeamType : int32_t { None = 0, Player = 1, Enmey = 2 };

enum class E_MoveType : int32_t {
    None = 0,
    Idle = 1,       // standing without the ball
    Fly = 2,        // knocked flying
    Bump = 3,       // knocked back
    Hold = 4,       // holding the ball
    Runing = 5,     // running without the ball
    Sprinting = 6,  // running fast without the ball, or charging after a won collision
    Dunk = 7,
    Win = 8,   // celebrating after an attack
    Lose = 9,  // disappointed after an attack
    Shot = 10,
};

const char* ToString(E_MoveType t);

}  // namespace rr
