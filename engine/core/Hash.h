#pragma once
// FNV-1a, 64 bits: the hash behind the state fingerprints (the determinism checks, a match's
// hash) and the recordings' checksum. Fast and stable, not secure: anyone can forge it, so it
// only ever tells an accident from a match, never a friend from a foe.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rr {

struct Fnv1a {
    static constexpr uint64_t kOffset = 1469598103934665603ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    uint64_t value = kOffset;

    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * kPrime;
    }
    // A float by its bits, lowest byte first on any machine, so any change at all shows.
    void Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) value = (value ^ ((bits >> (8 * i)) & 0xffu)) * kPrime;
    }
    // Lowest byte first, as the machines the game runs on store it.
    void Int(int64_t v) { Bytes(&v, sizeof v); }

    static uint64_t Of(const void* p, size_t n) {
        Fnv1a h;
        h.Bytes(p, n);
        return h.value;
    }
};

}  // namespace rr
