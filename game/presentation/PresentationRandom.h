#pragma once
// The random source of what is only seen: the camera's shake and its choice among the dunk
// cameras that cover a dunk. It is seeded from the game's seed, so a replay shakes exactly as the
// run it replays, but its draws never touch the match's own stream: every AI decision, shot and
// bump draws from Random in the same order whether or not the camera looked or shook (the danger
// of drawing a shake from Random is a match that plays differently the moment a camera exists).
#include <cstdint>

namespace rr {

class PresentationRandom {
public:
    // `salt` tells apart streams made from the same seed (the shake's, the lenses').
    explicit PresentationRandom(uint64_t salt = 0) : salt_(salt) { Seed(0); }

    void Seed(uint64_t seed);
    // [min, max): the upper end is never drawn; when max <= min the answer is min.
    float Range(float min, float max);
    int Range(int min, int max);

private:
    uint64_t Next();
    uint64_t salt_;
    uint64_t state_ = 0;
};

}  // namespace rr
