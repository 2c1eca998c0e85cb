#pragma once
// A digest of the match's state for replay checks: every actor's position, facing, speeds and
// move type, the ball's position, velocity, holder and dunk flag, the match clock and the state.
// Two runs with the same seed and the same input must give the same digest on every frame; a
// tool can print it per frame to find the first frame where two runs part.
#include <cstdint>

namespace rr {

class GameManager;

uint64_t MatchStateHash(const GameManager& gm);

}  // namespace rr
