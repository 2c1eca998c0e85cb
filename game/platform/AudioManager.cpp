#include "game/platform/AudioManager.h"

namespace rr {
namespace {
std::function<bool()>& SoundSetting() {
    static std::function<bool()> isSoundOn;
    return isSoundOn;
}
}  // namespace

void AudioManager::SetSoundSetting(std::function<bool()> isSoundOn) { SoundSetting() = std::move(isSoundOn); }

void AudioManager::Awake() { Instance.Set(this); }

AudioSource* AudioManager::SourceOf(SoundIds id) const {
    for (size_t i = 0; i < soundIds.size(); ++i) {
        if (soundIds[i] != id) continue;
        if (i < audioSources.size() && audioSources[i]) return audioSources[i];
    }
    return nullptr;
}

void AudioManager::PlaySound(SoundIds id) {
    if (soundIds.empty() || audioSources.empty()) return;
    if (const auto& isSoundOn = SoundSetting(); isSoundOn && !isSoundOn()) return;
    AudioSource* source = SourceOf(id);
    if (!source || source->isPlaying()) return;
    source->Play();
}

void AudioManager::StopSound(SoundIds id) {
    if (AudioSource* source = SourceOf(id)) source->Stop();
}

}  // namespace rr
