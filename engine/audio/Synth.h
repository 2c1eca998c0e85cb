#pragma once
// The building blocks of our synthesised sounds: oscillators, envelopes, one-pole filters,
// pitch sweeps, a "patch" that ties them into one instrument, and a buffer to mix notes into.
// The game's effects and music are all made from these at start-up (see game/content/sounds).
//
// Everything here is deterministic: noise comes from its own seeded generator, never from the
// game's random source (drawing from that would change every seeded match replay).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rr {

enum class Wave : uint8_t { Sine, Square, Saw, Triangle, Noise };

// sin(2 pi phase) for a phase in cycles, within about 0.001 of the true value (plenty for
// sound, several times cheaper than std::sin). Inline: it runs once per sample per voice.
inline float FastSine(float phase) {
    constexpr float kPi = 3.14159265358979f;
    // The fraction by truncation: std::floor is a library call on baseline x86-64.
    float frac = phase - static_cast<float>(static_cast<int64_t>(phase));
    if (frac < 0.f) frac += 1.f;
    // A parabola through the sine's zeros and peaks, then one refinement step: error < 0.0011.
    float x = frac * 2.f * kPi;
    if (x > kPi) x -= 2.f * kPi;
    const float y = (4.f / kPi) * x - (4.f / (kPi * kPi)) * x * std::abs(x);
    return 0.225f * (y * std::abs(y) - y) + y;
}

// White noise in [-1, 1] from a small xorshift generator.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed = 0x2545F491u) : state_(seed ? seed : 0x2545F491u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.f / 2147483648.f);
    }
    // Uniform in [lo, hi): for the sounds' own random choices (crowd voices, claps).
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// One waveform at a frequency given per sample. Square and saw are band-limited at their
// edges (polyBLEP), so high notes do not fold back into harsh whistles.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, float pulseWidth = 0.5f, uint32_t seed = 1u);
    void SetPhase(float cycles);
    // The next sample in [-1, 1]; `cyclesPerSample` is the frequency over the sample rate.
    float Next(float cyclesPerSample) {
        const float dt = std::clamp(cyclesPerSample, 0.f, 0.45f);  // never above Nyquist
        const float t = phase_;
        phase_ += dt;
        if (phase_ >= 1.f) phase_ -= 1.f;
        switch (wave_) {
            case Wave::Sine:
                return FastSine(t);
            case Wave::Saw:
                return 2.f * t - 1.f - PolyBlep(t, dt);
            case Wave::Square: {
                float s = t < pulseWidth_ ? 1.f : -1.f;
                float u = t + 1.f - pulseWidth_;
                if (u >= 1.f) u -= 1.f;
                s += PolyBlep(t, dt) - PolyBlep(u, dt);
                return (std::clamp(s, -1.f, 1.f) - squareDc_) * squareNorm_;
            }
            case Wave::Triangle:
                return t < 0.5f ? 4.f * t - 1.f : 3.f - 4.f * t;
            case Wave::Noise:
                return noise_.Next();
        }
        return 0.f;
    }

    // Fills `out` with `n` samples, the frequency of sample k being `cyclesPerSample[k]` times
    // `ratio`. The same samples as n calls of Next, with the waveform chosen once.
    void Fill(const float* cyclesPerSample, float ratio, float* out, int n);

private:
    // The correction that rounds off a step of height 2 at phase 0 (polyBLEP); `dt` is the
    // phase advance per sample.
    static float PolyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.f;
        }
        if (t > 1.f - dt) {
            t = (t - 1.f) / dt;
            return t * t + t + t + 1.f;
        }
        return 0.f;
    }

    Wave wave_;
    float pulseWidth_;
    // A narrow pulse sits off centre (its mean is 2 * width - 1): taking that out keeps clips
    // free of a DC offset, which would waste headroom and thump when a sound starts or stops.
    float squareDc_, squareNorm_;
    float phase_ = 0.f;
    NoiseSource noise_;
};

// Attack, decay, sustain, release; times in seconds, sustain a level from 0 to 1.
struct Adsr {
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0.8f;
    float release = 0.05f;
};

// An ADSR run over a note held for `gateSeconds`: a linear attack, exponential decay and
// release (the release also fades linearly to reach exactly zero at its end, so a note never
// stops on a click). A gate shorter than attack plus decay releases from wherever it got to.
// Without sustain, the gate closes by itself once the decay has died away.
class Envelope {
public:
    Envelope(const Adsr& adsr, float gateSeconds, int sampleRate);
    float Next() {
        float level;
        if (t_ < gate_) {
            if (t_ < attack_) {
                level = static_cast<float>(t_ + 1) * attackStep_;
            } else {
                level = sustain_ + (1.f - sustain_) * decay_;
                decay_ *= decayMul_;
            }
            held_ = level;
        } else if (t_ - gate_ < release_) {
            level = held_ * releaseLevel_ * releaseFade_;
            releaseLevel_ *= releaseMul_;
            releaseFade_ -= releaseStep_;
        } else {
            level = 0.f;
        }
        ++t_;
        return level;
    }
    // Frames until it is silent: gate plus release.
    int64_t length() const { return gate_ + release_; }

private:
    int64_t t_ = 0, attack_, gate_, release_;
    float sustain_, attackStep_, decayMul_, releaseMul_, releaseStep_;
    float decay_ = 1.f, releaseLevel_ = 1.f, releaseFade_ = 1.f, held_ = 0.f;
};

class OnePoleLowPass {
public:
    void SetCutoff(float hz, int sampleRate);
    float Process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    void Reset() { y_ = 0.f; }

private:
    float a_ = 1.f, y_ = 0.f;
};

class OnePoleHighPass {
public:
    void SetCutoff(float hz, int sampleRate) { lp_.SetCutoff(hz, sampleRate); }
    float Process(float x) { return x - lp_.Process(x); }
    void Reset() { lp_.Reset(); }

private:
    OnePoleLowPass lp_;
};

// A pitch gliding from `fromHz` to `toHz` over `seconds` (evenly in musical steps), then held.
class PitchSweep {
public:
    PitchSweep(float fromHz, float toHz, float seconds, int sampleRate);
    float Next() {
        if (left_ <= 0) return toHz_;
        const float hz = hz_;
        hz_ *= ratio_;
        if (--left_ == 0) hz_ = toHz_;
        return hz;
    }

private:
    float hz_, toHz_, ratio_;
    int64_t left_;
};

// One instrument: what a note of it sounds like, whatever its pitch and length.
struct SynthPatch {
    Wave wave = Wave::Sine;
    float pulseWidth = 0.5f;  // square only
    Adsr env{};
    float gain = 1.f;
    float detuneCents = 0.f;     // not 0: a second oscillator this far off, for a wider tone
    float subMix = 0.f;          // a sine an octave down, 0 to 1
    float noiseMix = 0.f;        // noise blended in, 0 to 1 (snares, breath)
    float sweepSemitones = 0.f;  // the note starts this far above (below if negative) ...
    float sweepSeconds = 0.f;    // ... and glides onto its pitch in this time
    float vibratoHz = 0.f;
    float vibratoCents = 0.f;
    float vibratoDelay = 0.f;  // seconds before the vibrato fades in
    float lowPassHz = 0.f;     // 0: off. Two poles, so 12 dB per octave
    float lowPassEnvHz = 0.f;  // added to the cutoff with the envelope (plucks, "wah")
    float highPassHz = 0.f;    // 0: off
    float drive = 0.f;         // soft saturation, 0 (clean) upward
};

// Renders one note into `out` (resized to the note's length: gate plus release). Oscillators,
// envelopes and the low pass stay within [-1, 1]; a high pass can overshoot on hard edges,
// so a buffer's peak is always set at the end (SynthBuffer::NormalizePeak).
void RenderNote(const SynthPatch& patch, float freqHz, float gateSeconds, float velocity, int sampleRate,
                uint32_t seed, std::vector<float>& out);
// How many frames RenderNote makes for that note, without making them.
int64_t NoteFrames(const SynthPatch& patch, float gateSeconds, int sampleRate);

// What a recipe is run for: the samples, or only the length they will have. A measuring pass
// goes through exactly the same steps (the same notes at the same times, the same random
// choices), so the length it finds is the rendered one; it costs next to nothing, which lets a
// clip be known by its length long before (or without ever) rendering it.
enum class SynthPass : uint8_t { Render, Measure };

// Interleaved float samples that notes are mixed into. A buffer that wraps is a loop of fixed
// length: whatever runs past its end comes back in at the start, so the loop is seamless. One
// that does not wrap grows to fit what is added. A measuring buffer keeps no samples: what is
// added only moves its end (the signals passed in may then be null), and the level and fade
// operations do nothing.
class SynthBuffer {
public:
    SynthBuffer(int channels, int sampleRate, double seconds, bool wrap = false,
                SynthPass pass = SynthPass::Render);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    bool measuring() const { return pass_ == SynthPass::Measure; }
    int64_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds a mono signal at `atFrame`, with a gain and (stereo) an equal-power pan from -1
    // (left) to 1 (right).
    void Add(const float* mono, size_t count, int64_t atFrame, float gain = 1.f, float pan = 0.f);
    // Adds a mono signal played back `rate` times as fast (higher and shorter, like a tape
    // sped up), starting at `atSeconds`. Cheap variety: one rendered voice becomes many.
    void AddVarispeed(const float* mono, size_t count, double atSeconds, float rate, float gain = 1.f,
                      float pan = 0.f);
    // Renders and adds one note of `patch`.
    void AddNote(const SynthPatch& patch, double atSeconds, float freqHz, float gateSeconds,
                 float velocity = 1.f, float pan = 0.f, uint32_t seed = 1u);

    float Peak() const;
    void Scale(float gain);
    // Scales so that the loudest sample sits at `dbfs` (e.g. -1.5): every clip leaves the
    // synthesiser with its level set and headroom to spare.
    void NormalizePeak(float dbfs);
    // Fades the last `seconds` out to silence.
    void FadeOut(double seconds);

    // Hands the samples over to a new clip; the buffer is empty afterwards.
    std::shared_ptr<const AudioClip> ToClip(std::string name);
    // Hands the samples over; the buffer is empty afterwards.
    std::vector<float> TakeSamples();

private:
    void Grow(int64_t frames);
    int channels_, sampleRate_;
    bool wrap_;
    SynthPass pass_;
    int64_t frames_ = 0;
    std::vector<float> samples_;
    std::vector<float> scratch_;    // one note at a time
    std::vector<float> varispeed_;  // one resampled signal at a time
};

}  // namespace rr
