/*
 * Maps move types to their enumerator names as static strings, so callers have nothing to free.
 */
#include "game/gameplay/MatchTypes.h"

namespace rr {

const char* ToString(E_MoveType t) {
    switch (t) {
        case E_MoveType::None: return "None";
        case E_MoveType::Idle: return "Idle";
        case E_MoveType::Fly: return "Fly";
        case E_MoveType::Bump: return "Bump";
        case E_MoveType::Hold: return "Hold";
        case E_MoveType::Runing: return "Runing";
        case E_MoveType::Sprinting: return "Sprinting";
        case E_MoveType::Dunk: return "Dunk";
        case E_MoveType::Win: return "Win";
        case E_MoveType::Lose: return "Lose";
        case E_MoveType::Shot: return "Shot";
    }
    // Reached only by a number outside the enumeration, such as 11 cast to E_MoveType.
    return "?";
}

}  // namespace rr
