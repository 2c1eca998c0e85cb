#pragma once
// The backend that plays through the sound device with SDL2_mixer. Each voice is a mixer
// channel playing the clip as a raw chunk (looping ones with endless loops); the device is
// opened in 32-bit float so that channels add up without clipping and our limiter
// (a post-mix hook) brings the sum under full scale. Clips are converted to the device's
// layout once, on first use or Preload, and kept while someone holds the clip.
#include <SDL2/SDL_mixer.h>

#include <array>
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"

namespace rr {

class MixerBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Nothing, with `error` filled, when there is no device to open.
    [[nodiscard]] static std::unique_ptr<MixerBackend> Open(std::string* error);
    ~MixerBackend() override;

    [[nodiscard]] bool Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop,
                             float gain) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    void SetGain(VoiceId id, float gain) override;
    void StopAll() override;
    void SetPaused(bool paused) override;
    void SetMasterGain(float gain) override { master_.store(gain); }
    void Preload(const std::shared_ptr<const AudioClip>& clip) override;
    const char* name() const override { return "SDL2_mixer"; }

    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }

private:
    MixerBackend() = default;
    struct Cached {
        std::shared_ptr<const AudioClip> clip;
        std::vector<uint8_t> converted;  // empty when the clip's own samples suit the device
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void DropUnusedChunks();
    int ChannelOf(VoiceId id) const;
    static void SDLCALL PostMix(void* self, Uint8* stream, int len);

    int rate_ = 44100;
    int channels_ = 2;
    std::unordered_map<const AudioClip*, Cached> chunks_;
    std::array<VoiceId, kChannels> owner_{};
    bool paused_ = false;
    // Read on the audio thread.
    std::atomic<float> master_{1.f};
    Limiter limiter_;  // touched only by the audio thread after Open
};

}  // namespace rr
