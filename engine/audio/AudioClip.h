#pragma once
// A sound held in memory: interleaved PCM, mono or stereo, 16-bit integers or 32-bit floats, at
// 44100 or 48000 Hz. Clips are immutable once made and shared between the sources that play
// them (and the backend, which may keep a converted copy for the device).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rr {

enum class SampleFormat : uint8_t { Int16, Float32 };

class AudioClip {
public:
    // Nothing (and a log line) when the layout is not one we play: channels other than 1 or
    // 2, another rate, or a sample count that does not divide into whole frames.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::vector<int16_t> samples,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate);
    // A float clip known now by its layout and length, its samples made by `render` when they
    // are first needed (a play on the sound device, a Preload, a read of the samples) on
    // whichever thread asks first; a thread asking meanwhile waits for it. Until then it costs a
    // few bytes: a headless run, whose silent backend needs only the length, never renders it.
    // `render` must make exactly frames * channels samples (more or fewer is logged and cut or
    // padded with silence: a wrong length is a bug in the recipe, not something to play).
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int channels, int sampleRate,
                                                     int64_t frames,
                                                     std::function<std::vector<float>()> render);
    static bool IsSupportedLayout(int channels, int sampleRate);

    const std::string& name() const { return name_; }
    SampleFormat format() const { return format_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }

    // Whether the samples are in memory (always, but for a deferred clip not asked for yet).
    bool rendered() const;
    // Makes a deferred clip's samples now (a worker getting clips ready ahead of their play).
    void Render() const;

    // The raw interleaved samples in the clip's own format (rendered first if deferred).
    const void* data() const;
    size_t byteSize() const;
    // One sample as a float in [-1, 1] whatever the format (slow: tools and tests).
    float SampleAt(int64_t frame, int channel) const;
    // Largest absolute sample value, as a float in [0, 1].
    float Peak() const;

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

private:
    AudioClip();
    struct Pending;
    std::string name_;
    SampleFormat format_ = SampleFormat::Float32;
    int channels_ = 1;
    int sampleRate_ = 44100;
    int64_t frames_ = 0;
    std::vector<int16_t> pcm16_;
    // Written once, under the pending render's once-flag, before anyone reads it.
    mutable std::vector<float> pcmFloat_;
    std::unique_ptr<Pending> pending_;  // set for a deferred clip
};

}  // namespace rr
