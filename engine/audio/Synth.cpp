/*
 * Renders patches to samples and mixes them into a buffer that can become a clip. RenderNote sends
 * the pitch through oscillators, noise, filters, saturation and envelope in blocks;
 * SynthBuffer::AddNote then has Add mix the result at its frame. A measuring pass takes the same
 * calls but only moves the buffer's end, so both passes must get their note lengths from Envelope.
 * Levels and fades act on what is already mixed, so they belong after the notes and before the
 * samples are taken.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {
constexpr float kPi = 3.14159265358979f;

// Rounding down rather than toward zero lets negative phases wrap too: -0.25 becomes 0.75.
float Wrap01(float p) { return p - std::floor(p); }

// The mixing loops run in groups of eight: a fixed trip count is what the compiler turns into
// vector code at our optimisation level (these loops are most of the start-up's synthesis).
void MixMono(float* __restrict dst, const float* __restrict src, size_t n, float g) {
    size_t k = 0;
    for (; k + 8 <= n; k += 8)
        for (size_t j = 0; j < 8; ++j) dst[k + j] += src[k + j] * g;
    // Finishes what does not fill a group: for n = 20, two groups of eight and then these four.
    for (; k < n; ++k) dst[k] += src[k] * g;
}

void MixStereo(float* __restrict dst, const float* __restrict src, size_t n, float gl, float gr) {
    size_t k = 0;
    for (; k + 8 <= n; k += 8)
        for (size_t j = 0; j < 8; ++j) {
            dst[2 * (k + j)] += src[k + j] * gl;
            dst[2 * (k + j) + 1] += src[k + j] * gr;
        }
    for (; k < n; ++k) {
        dst[2 * k] += src[k] * gl;
        dst[2 * k + 1] += src[k] * gr;
    }
}

// Rounds to the nearest frame and treats negative times as zero: 0.0005 s at 44100 Hz is 22.05, so
// 22 frames.
int64_t Frames(float seconds, int sampleRate) {
    return static_cast<int64_t>(std::llround(std::max(0.f, seconds) * static_cast<float>(sampleRate)));
}
}  // namespace

// --- oscillator ----------------------------------------------------------------------------------

Oscillator::Oscillator(Wave wave, float pulseWidth, uint32_t seed)
    : wave_(wave),
      pulseWidth_(std::clamp(pulseWidth, 0.05f, 0.95f)),
      squareDc_(2.f * pulseWidth_ - 1.f),
      squareNorm_(1.f / (1.f + std::abs(squareDc_))),
      noise_(seed * 2654435761u + 1u) {}

void Oscillator::SetPhase(float cycles) { phase_ = Wrap01(cycles); }

void Oscillator::Fill(const float* cyclesPerSample, float ratio, float* out, int n) {
    // One loop per waveform: the switch inside Next would otherwise run for every sample.
    auto run = [&](auto sample) {
        for (int k = 0; k < n; ++k) {
            // Stays below Nyquist (0.5 cycles per sample). As dt is also below 1, a single
            // subtraction is enough to wrap the phase.
            const float dt = std::clamp(cyclesPerSample[k] * ratio, 0.f, 0.45f);
            const float t = phase_;
            phase_ += dt;
            if (phase_ >= 1.f) phase_ -= 1.f;
            out[k] = sample(t, dt);
        }
    };
    switch (wave_) {
        case Wave::Sine:
            run([](float t, float) { return FastSine(t); });
            break;
        case Wave::Saw:
            // The saw drops from 1 to -1 where the phase wraps, a falling step, so the correction
            // is subtracted.
            run([](float t, float dt) { return 2.f * t - 1.f - PolyBlep(t, dt); });
            break;
        case Wave::Square: {
            const float pw = pulseWidth_, dc = squareDc_, norm = squareNorm_;
            run([pw, dc, norm](float t, float dt) {
                // u is the phase measured from the falling edge: with pw = 0.25, t = 0.25 gives u
                // = 0. The edge at t = 0 rises and adds its correction, this one subtracts it. For
                // the same width dc is -0.5 and norm 2/3, so the levels become 1 and -1/3, whose
                // mean over a cycle is zero.
                float u = t + 1.f - pw;
                if (u >= 1.f) u -= 1.f;
                return (std::clamp((t < pw ? 1.f : -1.f) + PolyBlep(t, dt) - PolyBlep(u, dt), -1.f, 1.f) -
                        dc) *
                       norm;
            });
            break;
        }
        case Wave::Triangle:
            // Runs from -1 up to 1 at half a cycle and back. It has corners but no jumps, so it
            // needs no step correction.
            run([](float t, float) { return t < 0.5f ? 4.f * t - 1.f : 3.f - 4.f * t; });
            break;
        case Wave::Noise:
            // Noise ignores the frequency. phase_ stays where it is, which does not matter because
            // this waveform's output never depends on it.
            for (int k = 0; k < n; ++k) out[k] = noise_.Next();
            break;
    }
}

// --- envelope ------------------------------------------------------------------------------------

namespace {
// Without sustain the note has died away (to -60 dB) half a decay after its decay: holding the
// gate open past that would only render silence.
float AudibleGate(const Adsr& a, float gateSeconds) {
    // The decay multiplier gives exp(-4.6 * 1.5), about 0.001, after one and a half decays. With
    // attack 0.01, decay 0.2 and no sustain, a gate of 2 s is cut to 0.31 s.
    return a.sustain <= 0.f ? std::min(gateSeconds, a.attack + 1.5f * a.decay) : gateSeconds;
}
}  // namespace

// Each stage lasts at least one frame, so the divisions below never divide by zero and length() is
// at least 2.
Envelope::Envelope(const Adsr& a, float gateSeconds, int sampleRate)
    // Half a millisecond of attack and two of release at least: anything shorter clicks.
    : attack_(std::max<int64_t>(1, Frames(std::max(a.attack, 0.0005f), sampleRate))),
      gate_(std::max<int64_t>(1, Frames(AudibleGate(a, gateSeconds), sampleRate))),
      release_(std::max<int64_t>(1, Frames(std::max(a.release, 0.002f), sampleRate))),
      sustain_(std::clamp(a.sustain, 0.f, 1.f)) {
    // Exponential segments that fall to 1% (-40 dB) over their nominal time.
    const float decayFrames = std::max(1.f, a.decay * static_cast<float>(sampleRate));
    // Next multiplies this by t_ + 1, so the first frame is already above zero and the last attack
    // frame reaches full level.
    attackStep_ = 1.f / static_cast<float>(attack_);
    // Next applies this factor only to the part above sustain_, so the level settles on the
    // sustain instead of falling through it.
    decayMul_ = std::exp(-4.6f / decayFrames);
    releaseMul_ = std::exp(-4.6f / static_cast<float>(release_));
    // The fade is 1 on the first release frame, which leaves release_ - 1 steps: five frames give
    // 1, 0.75, 0.5, 0.25, 0.
    releaseStep_ =
        1.f / static_cast<float>(std::max<int64_t>(1, release_ - 1));  // reaches 0 on the last frame
}

// --- filters and sweeps --------------------------------------------------------------------------

void OnePoleLowPass::SetCutoff(float hz, int sampleRate) {
    const float sr = static_cast<float>(sampleRate);
    // The limits also keep a_ between 0 and about 0.94, so the filter moves toward its input
    // without overshooting. 1000 Hz at 44100 Hz gives a_ of about 0.13.
    hz = std::clamp(hz, 1.f, 0.45f * sr);
    a_ = 1.f - std::exp(-2.f * kPi * hz / sr);
}

// Multiplying by a constant ratio makes the glide even in pitch: 880 to 440 Hz over four frames
// gives about 880, 740, 622, 523 and then 440. Next puts the exact target in at the end, so
// rounding in the products does not linger.
PitchSweep::PitchSweep(float fromHz, float toHz, float seconds, int sampleRate)
    : hz_(fromHz), toHz_(toHz), ratio_(1.f), left_(Frames(seconds, sampleRate)) {
    // A ratio needs two positive frequencies and at least one frame; otherwise the target is held
    // from the first sample.
    if (left_ > 0 && fromHz > 0.f && toHz > 0.f) {
        ratio_ = std::pow(toHz / fromHz, 1.f / static_cast<float>(left_));
    } else {
        hz_ = toHz;
        left_ = 0;
    }
}

// --- a note --------------------------------------------------------------------------------------

int64_t NoteFrames(const SynthPatch& p, float gateSeconds, int sampleRate) {
    // Builds the same Envelope as RenderNote, so the shortened gate and the minimum stage lengths
    // count here too. Pitch, velocity and seed have no effect on the length.
    return Envelope(p.env, gateSeconds, sampleRate).length();
}

void RenderNote(const SynthPatch& p, float freqHz, float gateSeconds, float velocity, int sampleRate,
                uint32_t seed, std::vector<float>& out) {
    Envelope env(p.env, gateSeconds, sampleRate);
    const int64_t n = env.length();
    // A reused vector may still hold an earlier note; the blocks below overwrite all n samples.
    out.resize(static_cast<size_t>(n));
    const float invRate = 1.f / static_cast<float>(sampleRate);

    PitchSweep sweep(freqHz * std::exp2(p.sweepSemitones / 12.f), freqHz, p.sweepSeconds, sampleRate);
    Oscillator main(p.wave, p.pulseWidth, seed);
    // A different seed matters for the noise waveform: two equal streams would average to the same
    // noise again.
    Oscillator second(p.wave, p.pulseWidth, seed ^ 0x5bd1e995u);
    second.SetPhase(0.37f);  // two oscillators in phase would just beat from silence
    Oscillator sub(Wave::Sine);
    NoiseSource noise(seed * 747796405u + 2891336453u);
    const bool detune = p.detuneCents != 0.f;
    const float detuneRatio = std::exp2(p.detuneCents / 1200.f);
    const float subMix = std::clamp(p.subMix, 0.f, 1.f);
    const float noiseMix = std::clamp(p.noiseMix, 0.f, 1.f);

    // Small deviations in cents are near enough linear in frequency.
    const float vibDepth = p.vibratoCents / 1200.f * 0.6931472f;
    const float vibStep = p.vibratoHz * invRate;
    const int64_t vibDelay = Frames(p.vibratoDelay, sampleRate);
    // Once the delay is over the depth grows from 0 to full in 0.15 s, 6615 frames at 44100 Hz.
    const float vibFadeStep = 1.f / static_cast<float>(std::max<int64_t>(1, Frames(0.15f, sampleRate)));
    float vibFade = 0.f, vibPhase = 0.f;

    const bool lowPass = p.lowPassHz > 0.f;
    const bool filterEnv = lowPass && p.lowPassEnvHz != 0.f;
    OnePoleLowPass lp1, lp2;
    if (lowPass) {
        lp1.SetCutoff(p.lowPassHz, sampleRate);
        lp2.SetCutoff(p.lowPassHz, sampleRate);
    }
    const bool highPass = p.highPassHz > 0.f;
    OnePoleHighPass hp;
    if (highPass) hp.SetCutoff(p.highPassHz, sampleRate);
    const float drive = std::max(0.f, p.drive);
    // Full-scale input comes out of the saturation as tanh(1 + drive), and this brings it back to
    // 1: for drive 1, tanh(2) is about 0.964 and the factor about 1.037.
    const float driveNorm = drive > 0.f ? 1.f / std::tanh(1.f + drive) : 1.f;
    const float amp = p.gain * std::clamp(velocity, 0.f, 1.f);

    // In blocks, each stage a tight loop of its own: one loop doing everything per sample
    // spills its state to memory and runs several times slower.
    constexpr int kBlock = 256;
    // Element-wise stages run over the whole block (a fixed trip count vectorises); only the
    // stateful ones stop at the block's real length.
    float dt[kBlock] = {}, s[kBlock] = {}, e[kBlock] = {}, tmp[kBlock] = {};
    for (int64_t base = 0; base < n; base += kBlock) {
        // The last block may be short: 600 frames run as 256, 256 and 88.
        const int m = static_cast<int>(std::min<int64_t>(kBlock, n - base));
        // dt is the pitch in cycles per sample. All the oscillators read it, so the detuned and
        // sub voices follow the sweep and the vibrato.
        for (int k = 0; k < m; ++k) dt[k] = sweep.Next() * invRate;
        if (vibDepth != 0.f) {
            for (int k = 0; k < m; ++k) {
                // Phase and fade both stay at zero during the delay, so the vibrato starts without
                // a jump in pitch. A depth of 50 cents swings dt by about 2.9% either way.
                if (base + k < vibDelay) continue;
                dt[k] *= 1.f + vibDepth * vibFade * FastSine(vibPhase);
                vibFade = std::min(1.f, vibFade + vibFadeStep);
                vibPhase += vibStep;
                if (vibPhase >= 1.f) vibPhase -= 1.f;
            }
        }
        main.Fill(dt, 1.f, s, m);
        if (detune) {
            second.Fill(dt, detuneRatio, tmp, m);
            for (int k = 0; k < kBlock; ++k) s[k] = 0.5f * (s[k] + tmp[k]);
        }
        if (subMix > 0.f) {
            sub.Fill(dt, 0.5f, tmp, m);
            // The two sines or waves can add up to 1 + subMix, so dividing by that keeps the sum
            // within [-1, 1].
            const float norm = 1.f / (1.f + subMix);
            for (int k = 0; k < kBlock; ++k) s[k] = (s[k] + subMix * tmp[k]) * norm;
        }
        // A crossfade rather than a sum: at noiseMix 1 only the noise is left, and the range does
        // not grow.
        if (noiseMix > 0.f)
            for (int k = 0; k < m; ++k) s[k] += (noise.Next() - s[k]) * noiseMix;
        // The envelope is computed before the filter, whose cutoff may read it, but multiplied in
        // after the saturation. Applied earlier, it would make the amount of distortion change as
        // the note fades.
        for (int k = 0; k < m; ++k) e[k] = env.Next();
        if (lowPass) {
            for (int k0 = 0; k0 < m; k0 += 16) {
                if (filterEnv) {
                    // The cutoff follows the envelope; a new one every 16 samples is inaudible.
                    const float cutoff = std::max(20.f, p.lowPassHz + p.lowPassEnvHz * e[k0]);
                    lp1.SetCutoff(cutoff, sampleRate);
                    lp2.SetCutoff(cutoff, sampleRate);
                }
                const int k1 = std::min(m, k0 + 16);
                // The filters keep their state when the cutoff changes and from block to block, so
                // neither boundary breaks the signal.
                for (int k = k0; k < k1; ++k) s[k] = lp2.Process(lp1.Process(s[k]));
            }
        }
        if (highPass)
            for (int k = 0; k < m; ++k) s[k] = hp.Process(s[k]);
        if (drive > 0.f)
            for (int k = 0; k < m; ++k) s[k] = std::tanh(s[k] * (1.f + drive)) * driveNorm;
        for (int k = 0; k < kBlock; ++k) s[k] *= e[k] * amp;
        // In a short last block the samples past m are leftovers; copying only m keeps them out
        // and stays inside out.
        std::copy_n(s, m, out.data() + base);
    }
}

// --- buffer --------------------------------------------------------------------------------------

SynthBuffer::SynthBuffer(int channels, int sampleRate, double seconds, bool wrap, SynthPass pass)
    : channels_(std::clamp(channels, 1, 2)), sampleRate_(sampleRate), wrap_(wrap), pass_(pass) {
    // For a wrapping buffer this length is final, since Add grows only the other kind.
    Grow(std::llround(std::max(0.0, seconds) * sampleRate));
}

void SynthBuffer::Grow(int64_t frames) {
    if (frames <= frames_) return;
    frames_ = frames;
    // New samples start at zero because the mixing loops add to what is there.
    if (!measuring()) samples_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_), 0.f);
}

void SynthBuffer::Add(const float* mono, size_t count, int64_t atFrame, float gain, float pan) {
    if (count == 0) return;
    int64_t frames = frames_;
    if (!wrap_) {
        if (atFrame < 0) {
            // The part before the buffer's start is cut off: 300 samples at frame -100 become the
            // last 200 at frame 0.
            const auto skip = static_cast<size_t>(-atFrame);
            if (skip >= count) return;
            if (mono) mono += skip;
            count -= skip;
            atFrame = 0;
        }
        const int64_t end = atFrame + static_cast<int64_t>(count);
        if (end > frames) {
            Grow(end);
            frames = end;
        }
    } else if (frames == 0) {
        // An empty loop has no room for samples, and the modulo below would divide by zero.
        return;
    }
    // Must come after the growth, which is the measurement, and before mono is read, which may be
    // null here.
    if (measuring()) return;
    float gl = gain, gr = gain;
    if (channels_ == 2) {
        // Pan maps to an angle from 0 to a quarter turn. The squares of cosine and sine add up to
        // 1, so the power stays constant; the centre gives about 0.707 on each side.
        const float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * kPi;
        gl = gain * std::cos(a);
        gr = gain * std::sin(a);
    }
    // The remainder of a negative number is negative in C++, hence the second step: frame -10 in a
    // loop of 100 becomes 90.
    int64_t f = wrap_ ? ((atFrame % frames) + frames) % frames : atFrame;
    // In runs up to the end of the buffer; a wrapping buffer then goes on from its start.
    size_t i = 0;
    while (i < count) {
        // A signal of 250 frames at frame 90 of a 100-frame loop goes in as runs of 10, 100, 100
        // and 40. Without wrapping, the growth above has made room for a single run.
        const size_t run = std::min(count - i, static_cast<size_t>(frames - f));
        float* __restrict dst = samples_.data() + static_cast<size_t>(f) * static_cast<size_t>(channels_);
        const float* __restrict src = mono + i;
        if (channels_ == 2) {
            MixStereo(dst, src, run, gl, gr);
        } else {
            MixMono(dst, src, run, gain);
        }
        i += run;
        f = 0;
    }
}

void SynthBuffer::AddVarispeed(const float* mono, size_t count, double atSeconds, float rate, float gain,
                               float pan) {
    // Interpolation needs two neighbouring samples, and the rate is a divisor below.
    if (count < 2 || rate <= 0.f) return;
    // Counting from count - 1 and rounding down keeps mono[j + 1] inside the input: 101 samples at
    // rate 2 give 50 outputs, the last reading samples 98 and 99.
    const auto outCount = static_cast<size_t>(static_cast<double>(count - 1) / rate);
    const auto at = static_cast<int64_t>(std::llround(atSeconds * sampleRate_));
    if (measuring()) {
        Add(nullptr, outCount, at, gain, pan);
        return;
    }
    varispeed_.resize(outCount);
    // The read position in 32.32 fixed point: exact steps, and no float-to-int conversion
    // per sample.
    const auto step = static_cast<uint64_t>(static_cast<double>(rate) * 4294967296.0);
    uint64_t pos = 0;
    for (size_t i = 0; i < outCount; ++i, pos += step) {
        // The upper 32 bits are the sample index and the lower 32 the fraction between it and the
        // next.
        const auto j = static_cast<size_t>(pos >> 32);
        const float f = static_cast<float>(static_cast<uint32_t>(pos)) * (1.f / 4294967296.f);
        varispeed_[i] = mono[j] + (mono[j + 1] - mono[j]) * f;
    }
    Add(varispeed_.data(), outCount, at, gain, pan);
}

void SynthBuffer::AddNote(const SynthPatch& patch, double atSeconds, float freqHz, float gateSeconds,
                          float velocity, float pan, uint32_t seed) {
    const auto at = static_cast<int64_t>(std::llround(atSeconds * sampleRate_));
    if (measuring()) {
        Add(nullptr, static_cast<size_t>(NoteFrames(patch, gateSeconds, sampleRate_)), at, 1.f, pan);
        return;
    }
    RenderNote(patch, freqHz, gateSeconds, velocity, sampleRate_, seed, scratch_);
    // The gain is 1 because RenderNote has already applied the patch's gain and the velocity.
    Add(scratch_.data(), scratch_.size(), at, 1.f, pan);
}

float SynthBuffer::Peak() const {
    // Eight separate maxima let the loop vectorise, and they are merged afterwards. With no
    // samples the result is 0.
    float lanes[8] = {};
    const float* s = samples_.data();
    const size_t n = samples_.size();
    size_t k = 0;
    for (; k + 8 <= n; k += 8)
        for (size_t j = 0; j < 8; ++j) {
            const float a = std::abs(s[k + j]);
            lanes[j] = lanes[j] < a ? a : lanes[j];
        }
    float peak = 0.f;
    for (float l : lanes) peak = std::max(peak, l);
    for (; k < n; ++k) peak = std::max(peak, std::abs(s[k]));
    return peak;
}

void SynthBuffer::Scale(float gain) {
    float* s = samples_.data();
    const size_t n = samples_.size();
    size_t k = 0;
    for (; k + 8 <= n; k += 8)
        for (size_t j = 0; j < 8; ++j) s[k + j] *= gain;
    for (; k < n; ++k) s[k] *= gain;
}

void SynthBuffer::NormalizePeak(float dbfs) {
    const float peak = Peak();
    // Silence cannot be scaled to a level and would divide by zero. A measuring buffer holds no
    // samples, so it leaves here too.
    if (peak <= 0.f) return;
    // Targets above 0 dBFS count as 0. For -6 and a peak of 0.25 the gain is about 0.501 / 0.25,
    // roughly 2.
    Scale(std::pow(10.f, std::min(0.f, dbfs) / 20.f) / peak);
}

void SynthBuffer::FadeOut(double seconds) {
    // A measuring buffer has a length but no samples, so the loop would index an empty vector.
    if (measuring()) return;
    const int64_t total = frames();
    // A fade longer than the buffer covers the whole of it.
    const int64_t n = std::min<int64_t>(total, static_cast<int64_t>(std::llround(seconds * sampleRate_)));
    for (int64_t i = 0; i < n; ++i) {
        // Falls in a line from 1 to exactly 0 on the last frame. The lower bound avoids 0 / 0 for
        // a one-frame fade, which becomes silent.
        const float g = static_cast<float>(n - 1 - i) / static_cast<float>(std::max<int64_t>(1, n - 1));
        for (int c = 0; c < channels_; ++c)
            samples_[static_cast<size_t>((total - n + i) * channels_ + c)] *= g;
    }
}

std::shared_ptr<const AudioClip> SynthBuffer::ToClip(std::string name) {
    return AudioClip::FromFloat(std::move(name), TakeSamples(), channels_, sampleRate_);
}

std::vector<float> SynthBuffer::TakeSamples() {
    std::vector<float> samples;
    // The swap leaves samples_ empty, and frames_ must go to zero with it or Add would write out
    // of range. A measured length is lost here as well, so read frames() first. Afterwards a
    // wrapping buffer ignores further notes, while the other kind can grow again.
    samples.swap(samples_);
    frames_ = 0;
    return samples;
}

}  // namespace rr
