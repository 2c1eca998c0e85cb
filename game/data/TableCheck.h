#pragma once
// Start-up checks of the shapes the rest of the game takes for granted when it reads the tables:
// list cells of a fixed length (a colour has three numbers, a dunk camera key six), rows that
// other rows name (a role's dunks, a line-up's attribute rows, the tutorial's attribute rows
// 101 and 102), the unlock pairs, the AI states a line-up may name (0 to 8: state 9 has no state
// object to switch to), a dunk camera's key frames in order and a field of view it can use.
// Without them such a fault would surface as an out-of-range read (or a camera that never moves)
// in the middle of a match; with them it stops the start-up with a TableError naming the cell.
#include <optional>
#include <string>
#include <string_view>

#include "game/data/Csv.h"

namespace rr {

class TableCheck {
public:
    static void CheckShapes(const Csv& csv);

    // The trail-effect number of a ball resource: every "ball" removed, the rest a decimal number,
    // given a leading "0" when it is at most 9 ("ball7" -> "07", "ball12" -> "12"). Nothing when
    // the rest is not a decimal number.
    static std::optional<std::string> BallFxSuffix(std::string_view resource);

    // The highest AI state an aiGroup may name.
    static constexpr int kMaxAiState = 8;
};

}  // namespace rr
