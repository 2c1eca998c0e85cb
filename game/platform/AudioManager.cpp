/*
 * Finds a scene audio source by sound id and starts or stops it. PlaySound goes ahead if the
 * tables are filled, the sound setting allows it and the source is idle. The setting's reader is
 * static, so it can be handed over before a manager exists.
 */
#include "game/platform/AudioManager.h"

#include <algorithm>

namespace rr {
namespace {
std::function<bool()>& SoundSetting() {
    static std::function<bool()> isSoundOn;
    return isSoundOn;
}
}  // namespace

void AudioManager::SetSoundSetting(std::function<bool()> isSoundOn) { SoundSetting() = std::move(isSoundOn); }

void AudioManager::SetVolumes(float music, float effects) {
    AudioEngine& engine = AudioEngine::Get();
    engine.SetBusGain(AudioBus::Music, AudioEngine::kMusicGain * std::clamp(music, 0.f, 1.f));
    engine.SetBusGain(AudioBus::Effects, AudioEngine::kEffectsGain * std::clamp(effects, 0.f, 1.f));
}

void AudioManager::Awake() { Instance.Set(this); }

AudioSource* AudioManager::SourceOf(SoundIds id) const {
    for (size_t i = 0; i < soundIds.size(); ++i) {
        if (soundIds[i] != id) continue;
        // An entry with no source, or beyond the end of audioSources, is passed over; a later
        // entry with the same id can still answer.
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
