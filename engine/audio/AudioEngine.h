#pragma once
// The game's one audio engine: voices started from clips, two buses (effects and music, the
// music well under the effects), pause and mute for when the window loses focus. It is reached
// from anywhere through Get(); before the app installs one, a silent engine stands in so that
// sources work in tests and tools.
//
// All calls are made on the main thread. Voices are plain ids: a finished or stopped voice
// simply reports that it is not playing any more.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace rr {

enum class AudioBus : uint8_t { Effects, Music };

class AudioEngine {
public:
    enum class Kind : uint8_t { Device, Silent };

    // Bus gains chosen with the clips' peaks (just under -1 dBFS) in mind: one effect over the
    // music stays under full scale and the limiter only works when several effects pile up.
    static constexpr float kEffectsGain = 0.8f;
    static constexpr float kMusicGain = 0.38f;

    // Device: opens the sound device; when there is none the engine runs silent, saying so
    // in one log line. Silent: never touches a device (headless runs, tests).
    static std::unique_ptr<AudioEngine> Create(Kind kind);
    // Loads what opening the device needs (the mixer library) now, on any thread, so that the
    // Create that follows does not wait for it: a window does it while it opens.
    static void PrepareDevice();
    // Makes `engine` the one Get() returns (nothing: back to the silent stand-in). Voices of
    // the engine that was installed before end with it.
    static void Install(std::unique_ptr<AudioEngine> engine);
    static AudioEngine& Get();

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    Kind kind() const { return kind_; }
    const char* backendName() const { return backend_->name(); }

    // 0 when nothing started (no clip, an empty clip, no free voice).
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, AudioBus bus);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void StopAll();
    // Converts the clip for the device now rather than at its first play.
    void Preload(const std::shared_ptr<const AudioClip>& clip);
    // Voices that are playing (paused ones included).
    int PlayingCount() const;

    // Paused: every voice holds where it is, also ones started meanwhile; resuming goes on
    // from there (the music picks up where it stopped).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Muted: everything plays on, unheard.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void SetBusGain(AudioBus bus, float gain);
    float busGain(AudioBus bus) const { return busGain_[static_cast<int>(bus)]; }

private:
    AudioEngine(Kind kind, std::unique_ptr<AudioBackend> backend);
    struct Voice {
        VoiceId id;
        AudioBus bus;
        float volume;
    };
    Voice* Find(VoiceId id);
    void Forget(VoiceId id);
    void PruneEnded();
    float GainOf(const Voice& v) const;
    void ApplyMaster();

    Kind kind_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;  // the ones that may still sound
    float busGain_[2] = {kEffectsGain, kMusicGain};
    float master_ = 1.f;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace rr
