#pragma once
// What the audio engine asks of a way to make sound: start a clip under an id, stop it, say
// whether it still plays, change its gain, pause and mute everything. The engine keeps the
// volumes and buses; a backend only sees final gains. Internal to engine/audio.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace rr {

using VoiceId = uint64_t;  // 0 is "no voice"; ids are never reused, across engines too

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when the voice could not start (no free channel, a clip the device cannot take).
    [[nodiscard]] virtual bool Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop,
                                     float gain) = 0;
    virtual void Stop(VoiceId id) = 0;
    // True while the voice sounds or is paused mid-way; false once it ended or was stopped.
    virtual bool IsPlaying(VoiceId id) const = 0;
    virtual void SetGain(VoiceId id, float gain) = 0;
    virtual void StopAll() = 0;
    virtual void SetPaused(bool paused) = 0;
    // The gain over the whole mix (0 while muted); sounds go on playing underneath.
    virtual void SetMasterGain(float gain) = 0;
    // Gets the clip ready for the device ahead of its first play.
    virtual void Preload(const std::shared_ptr<const AudioClip>& /*clip*/) {}
    virtual const char* name() const = 0;
};

}  // namespace rr
