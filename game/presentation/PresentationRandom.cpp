#include "game/presentation/PresentationRandom.h"

namespace rr {

void PresentationRandom::Seed(uint64_t seed) { state_ = seed ^ (salt_ * 0xD1B54A32D192ED03ull); }

// splitmix64: one add and three mixes a draw, the same numbers on every platform and build.
uint64_t PresentationRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float PresentationRandom::Range(float min, float max) {
    if (max <= min) return min;
    // 24 bits over 2^24: 0 can come out, 1 cannot.
    const float u = static_cast<float>(Next() >> 40) / 16777216.0f;
    const float v = min + (max - min) * u;
    return v < max ? v : min;  // rounding of a huge span must not reach the open end
}

int PresentationRandom::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const unsigned __int128 m = static_cast<unsigned __int128>(Next()) * span;
    return static_cast<int>(min + static_cast<int64_t>(m >> 64));
}

}  // namespace rr
