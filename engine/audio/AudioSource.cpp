/*
 * Keeps the id of the last voice it started and reaches the engine through it. The id is not
 * cleared when a clip ends by itself, so a nonzero one does not prove that anything sounds;
 * isPlaying asks the engine.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace rr {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // A new clip never plays under the old one's voice.
    if (clip != clip_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_) AudioEngine::Get().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Debug("audio: source on '", gameObject()->name(), "' is disabled; not played");
        return;
    }
    if (!clip_) {
        Log::Debug("audio: source on '", gameObject()->name(), "' has no clip");
        return;
    }
    // Only one id is kept: overwriting it without stopping would leave the old voice sounding
    // beyond this source's reach.
    Stop();
    voice_ = AudioEngine::Get().Play(clip_, loop_, volume_, bus_);
}

void AudioSource::Stop() {
    if (!voice_) return;
    AudioEngine::Get().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && AudioEngine::Get().IsPlaying(voice_); }

void AudioSource::OnDisable() { Stop(); }

}  // namespace rr
