#pragma once
// One row of the simulated world ranking: a player's position number in the simulation (`id`,
// 1 to 10000; the player's own is the saved RankFirst) and that player's score in the period the
// ranking was built for. A score can be below zero near the bottom of the list: the screens show
// such a score as 0.

namespace rr {

struct RankNode {
    int score = 0;
    int id = 0;

    friend bool operator==(const RankNode&, const RankNode&) = default;
};

}  // namespace rr
