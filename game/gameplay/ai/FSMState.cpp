/*
 * Maps who has the ball to a state id and supplies the game clock that timed decisions compare
 * against.
 */
#include "game/gameplay/ai/FSMState.h"

#include "engine/core/Time.h"

namespace rr {

StateID FSMState::GetStateID(E_TeamType _Team, E_TeamType _BallTeam, bool isCatch,
                             const std::array<int, 4>& aiGroup) {
    size_t i = 0;
    // Tested first, or a free ball would differ from the player's team and count as an opponent's.
    if (_BallTeam == E_TeamType::None) {
        i = 3;
    } else if (_BallTeam != _Team) {
        i = 2;
    } else {
        i = isCatch ? 0 : 1;
    }
    return static_cast<StateID>(aiGroup[i]);
}

float FSMState::Now() { return static_cast<float>(Time::time); }

}  // namespace rr
