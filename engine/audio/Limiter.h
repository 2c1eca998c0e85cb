#pragma once
// The master limiter at the end of the mix. Several loud sounds at once (a dunk over the crowd
// over the music) add up past full scale; instead of letting the device clip them, the limiter
// pulls the gain down at once when a frame would go over the ceiling and lets it recover
// slowly, so the mix ducks briefly rather than crackles.
namespace rr {

class Limiter {
public:
    // `ceiling` is a linear level (0.891 is -1 dBFS); `releaseSeconds` how long the gain takes
    // to come back up after an over.
    explicit Limiter(float ceiling = 0.891f, float releaseSeconds = 0.25f, int sampleRate = 44100);
    void Configure(float ceiling, float releaseSeconds, int sampleRate);
    // In place on interleaved samples; `gain` (the master volume, 0 when muted) is applied
    // before limiting. No frame leaves above the ceiling.
    void Process(float* samples, int frames, int channels, float gain);
    float currentGain() const { return gain_; }
    float ceiling() const { return ceiling_; }

private:
    float ceiling_ = 0.891f;
    float release_ = 0.f;  // per-frame recovery coefficient
    float gain_ = 1.f;
};

}  // namespace rr
