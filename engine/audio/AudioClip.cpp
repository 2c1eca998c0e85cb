/*
 * Builds clips from ready samples or from a recipe that runs later, and reads them back. The
 * factories check the layout before constructing anything and return null on failure, so an
 * existing clip has 1 or 2 channels and a nonzero rate. Integer and float samples sit in separate
 * vectors, and the format says which one is filled. Code that reads the samples calls Render
 * first, which does nothing for a clip made from ready samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"

namespace rr {

// Stays for the clip's whole life, even after the render, so a null pending_ means the samples
// were there from the start. The once-flag makes threads wait for one render; `done` lets
// rendered() answer without waiting.
struct AudioClip::Pending {
    std::function<std::vector<float>()> render;  // empty once it has run
    std::once_flag once;
    std::atomic<bool> done{false};
};

AudioClip::AudioClip() = default;
// Defined here, where Pending is complete, because unique_ptr needs the full type to delete it.
AudioClip::~AudioClip() = default;

bool AudioClip::IsSupportedLayout(int channels, int sampleRate) {
    return (channels == 1 || channels == 2) && (sampleRate == 44100 || sampleRate == 48000);
}

namespace {
bool CheckLayout(const std::string& name, size_t samples, int channels, int sampleRate) {
    if (!AudioClip::IsSupportedLayout(channels, sampleRate)) {
        Log::Warn("audio clip '", name, "': unsupported layout (", channels, " channels at ", sampleRate,
                  " Hz)");
        return false;
    }
    // Comes after the layout check, which rules out dividing by 0 channels. 7 samples in stereo
    // leave 7 % 2 = 1 over and are refused; 0 samples pass and make an empty clip.
    if (samples % static_cast<size_t>(channels) != 0) {
        Log::Warn("audio clip '", name, "': ", samples, " samples do not make whole frames of ", channels);
        return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::vector<int16_t> samples,
                                                      int channels, int sampleRate) {
    if (!CheckLayout(name, samples.size(), channels, sampleRate)) return nullptr;
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->format_ = SampleFormat::Int16;
    c->channels_ = channels;
    c->sampleRate_ = sampleRate;
    // Must be counted before the move below takes the samples away.
    c->frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    c->pcm16_ = std::move(samples);
    return c;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate) {
    if (!CheckLayout(name, samples.size(), channels, sampleRate)) return nullptr;
    // A NaN or an infinity would reach the speakers as a full-scale click; the mixer cannot
    // tell it from a real sample, so it is cleaned here, once.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.f;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->format_ = SampleFormat::Float32;
    c->channels_ = channels;
    c->sampleRate_ = sampleRate;
    c->frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    c->pcmFloat_ = std::move(samples);
    return c;
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate,
                                                     int64_t frames,
                                                     std::function<std::vector<float>()> render) {
    // No samples exist yet; a count of 0 divides evenly, so only the layout is tested.
    if (!CheckLayout(name, 0, channels, sampleRate)) return nullptr;
    if (frames < 0 || !render) {
        Log::Warn("audio clip '", name, "': nothing to render");
        return nullptr;
    }
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->format_ = SampleFormat::Float32;
    c->channels_ = channels;
    c->sampleRate_ = sampleRate;
    c->frames_ = frames;
    c->pending_ = std::make_unique<Pending>();
    c->pending_->render = std::move(render);
    return c;
}

// The acquire pairs with the release store in Render: a thread that sees true also sees the
// finished samples.
bool AudioClip::rendered() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }

void AudioClip::Render() const {
    if (!pending_) return;
    // If the recipe throws, call_once leaves the flag unset and passes the exception on, so the
    // next caller tries again.
    std::call_once(pending_->once, [this] {
        std::vector<float> samples = pending_->render();
        const auto want = static_cast<size_t>(frames_ * channels_);
        if (samples.size() != want) {
            Log::Error("audio clip '", name_, "': rendered ", samples.size(),
                       " samples where its length says ", want);
            // For 100 stereo frames 200 samples are wanted: 150 get 50 zeros appended, 250 lose
            // their last 50.
            samples.resize(want, 0.f);
        }
        // As in FromFloat: a NaN would reach the speakers as a full-scale click.
        for (float& v : samples)
            if (!std::isfinite(v)) v = 0.f;
        pcmFloat_ = std::move(samples);
        pending_->render = nullptr;  // lets go of whatever the recipe captured
        pending_->done.store(true, std::memory_order_release);
    });
}

// The pointer leads into the clip's own vector, so the caller must keep the clip alive while using
// it.
const void* AudioClip::data() const {
    Render();
    return format_ == SampleFormat::Int16 ? static_cast<const void*>(pcm16_.data())
                                          : static_cast<const void*>(pcmFloat_.data());
}

size_t AudioClip::byteSize() const {
    // From the layout, so a deferred clip's size is known before it is rendered.
    return static_cast<size_t>(frames_ * channels_) *
           (format_ == SampleFormat::Int16 ? sizeof(int16_t) : sizeof(float));
}

float AudioClip::SampleAt(int64_t frame, int channel) const {
    // Tested before Render, so a read out of range does not set off a render.
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.f;
    Render();
    // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
    const size_t i = static_cast<size_t>(frame * channels_ + channel);
    return format_ == SampleFormat::Int16 ? static_cast<float>(pcm16_[i]) / 32768.f : pcmFloat_[i];
}

float AudioClip::Peak() const {
    Render();
    float peak = 0.f;
    if (format_ == SampleFormat::Int16) {
        for (int16_t s : pcm16_) peak = std::max(peak, std::abs(static_cast<float>(s)) / 32768.f);
    } else {
        for (float s : pcmFloat_) peak = std::max(peak, std::abs(s));
    }
    return peak;
}

}  // namespace rr
