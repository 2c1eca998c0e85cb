#pragma once
// A component that plays one clip: set the clip, whether it loops, its volume and its bus,
// then Play / Stop and ask isPlaying(). Play on a source that is already playing starts the
// clip again from the beginning (callers that must not restart check isPlaying first).
// Disabling or destroying the source stops it.
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Component.h"

namespace rr {

class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    // 0 to 1; takes effect at once on a playing voice.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    // Applies from the next Play.
    void SetBus(AudioBus bus) { bus_ = bus; }
    AudioBus bus() const { return bus_; }

    void Play();
    void Stop();
    bool isPlaying() const;

    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    VoiceId voice_ = 0;
    float volume_ = 1.f;
    AudioBus bus_ = AudioBus::Effects;
    bool loop_ = false;
};

}  // namespace rr
