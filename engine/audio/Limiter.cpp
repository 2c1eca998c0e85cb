#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace rr {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate) {
    Configure(ceiling, releaseSeconds, sampleRate);
}

void Limiter::Configure(float ceiling, float releaseSeconds, int sampleRate) {
    ceiling_ = std::clamp(ceiling, 0.01f, 1.f);
    const float frames = std::max(1.f, releaseSeconds * static_cast<float>(std::max(1, sampleRate)));
    // Recovers about 99% of the way in `releaseSeconds`.
    release_ = 1.f - std::exp(-4.6f / frames);
    gain_ = 1.f;
}

void Limiter::Process(float* samples, int frames, int channels, float gain) {
    if (channels <= 0) return;
    gain = std::max(0.f, gain);
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<size_t>(f) * static_cast<size_t>(channels);
        float peak = 0.f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c] * gain));
        // Instant attack: the gain this frame needs is taken before it is played.
        const float needed = peak > ceiling_ ? ceiling_ / peak : 1.f;
        if (needed < gain_) {
            gain_ = needed;
        } else {
            gain_ += (std::min(1.f, needed) - gain_) * release_;
            gain_ = std::min(gain_, needed);
        }
        const float g = gain * gain_;
        for (int c = 0; c < channels; ++c) {
            // A NaN from a faulty clip would poison the device's stream; the clamp also holds
            // the line against rounding right at the ceiling.
            float v = frame[c] * g;
            frame[c] = std::isfinite(v) ? std::clamp(v, -ceiling_, ceiling_) : 0.f;
        }
    }
}

}  // namespace rr
