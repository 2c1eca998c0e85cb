/*
 * Draws numbers from one shared generator state that Seed can set. Both Range overloads and Value
 * take their bits from NextU64, one draw each, so the order of calls across the game decides what
 * each caller gets. StateHash and CurrentSeed read without drawing, so checking a replay does not
 * disturb it.
 */
#include "engine/core/Random.h"

namespace rr {
namespace {
// xoshiro256** seeded through splitmix64: fast, good and identical on every platform, which
// std:: distributions are not.
struct Xoshiro {
    uint64_t s[4];
    uint64_t seed = 0;
};
// The starting state is a constant, so a run that never calls Seed repeats as well.
Xoshiro& Gen() {
    static Xoshiro g = [] {
        Xoshiro x{};
        uint64_t z = 0x9E3779B97F4A7C15ull;
        for (auto& v : x.s) {
            z += 0x9E3779B97F4A7C15ull;
            uint64_t t = z;
            t = (t ^ (t >> 30)) * 0xBF58476D1CE4E5B9ull;
            t = (t ^ (t >> 27)) * 0x94D049BB133111EBull;
            v = t ^ (t >> 31);
        }
        return x;
    }();
    return g;
}
inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    auto& g = Gen();
    g.seed = seed;
    uint64_t z = seed;
    // The mixing maps different inputs to different outputs, so the four words differ and cannot
    // all be zero, a state the generator could never leave. Nearby seeds such as 1 and 2 still
    // give unrelated states.
    for (auto& v : g.s) {
        z += 0x9E3779B97F4A7C15ull;
        uint64_t t = z;
        t = (t ^ (t >> 30)) * 0xBF58476D1CE4E5B9ull;
        t = (t ^ (t >> 27)) * 0x94D049BB133111EBull;
        v = t ^ (t >> 31);
    }
}

uint64_t Random::CurrentSeed() { return Gen().seed; }

uint64_t Random::NextU64() {
    auto& g = Gen();
    uint64_t* s = g.s;
    // Taken from the state before the update below, whose steps depend on their order.
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without a draw, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since a range from a large negative to a large positive int overflows an int
    // difference.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias far below anything a game can notice.
    unsigned __int128 m = static_cast<unsigned __int128>(NextU64()) * span;
    // The high half is floor(draw * span / 2^64), which stays below span. For Range(5, 8) the span
    // is 3; a draw of 2^63 gives 1.5, cut to 1, so the result is 6.
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

uint64_t Random::StateHash() {
    auto& g = Gen();
    uint64_t h = 1469598103934665603ull;
    for (uint64_t v : g.s) h = (h ^ v) * 1099511628211ull;
    return h;
}

}  // namespace rr
