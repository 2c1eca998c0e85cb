#include "game/platform/AudioManager.h"

#include "game/data/LocalDataManager.h"

namespace rr {

void AudioManager::Awake() { Instance.Set(this); }

AudioSource* AudioManager::SourceOf(SoundIds id) const {
    for (size_t i = 0; i < soundIds.size(); ++i) {
        if (soundIds[i] != id) continue;
        if (i < audioSources.size() && audioSources[i]) return audioSources[i];
    }
    return nullptr;
}

void AudioManager::PlaySound(SoundIds id) {
    if (soundIds.empty() || audioSources.empty() || !LocalDataManager::isSound()) return;
    AudioSource* source = SourceOf(id);
    if (!source || source->isPlaying()) return;
    source->Play();
}

void AudioManager::StopSound(SoundIds id) {
    if (AudioSource* source = SourceOf(id)) source->Stop();
}

}  // namespace rr
