#pragma once
// The one random source behind the whole game. Seeded, it replays exactly: a headless run
// with a seed and an input script gives the same match every time. Nothing else in the game
// may draw randomness from elsewhere.
#include <cstdint>

namespace rr {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // [minInclusive, maxExclusive); when max <= min the answer is min.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1] both ends included.
    static float Value();
    static uint64_t NextU64();
    // A digest of the generator's state, for replay checks.
    static uint64_t StateHash();
};

}  // namespace rr
