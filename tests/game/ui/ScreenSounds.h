#pragma once
// An audio manager for screen tests: one silent source per sound id, each with a clip of a
// second, so a test can ask whether a screen played its sound (the silent backend reports a voice
// as playing for its clip's length).
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/platform/AudioManager.h"

namespace rr::test {

struct ScreenSounds {
    AudioManager* manager = nullptr;
    std::array<AudioSource*, kSoundIdsCount> sources{};

    void Make() {
        GameObject* o = GameObject::Create("AudioManager");
        manager = o->AddComponent<AudioManager>();
        auto clip = AudioClip::FromFloat("second", std::vector<float>(44100, 0.f), 1, 44100);
        for (int i = 0; i < kSoundIdsCount; ++i) {
            auto* s = o->AddComponent<AudioSource>();
            s->SetClip(clip);
            sources[static_cast<size_t>(i)] = s;
            manager->soundIds.push_back(static_cast<SoundIds>(i));
            manager->audioSources.push_back(s);
        }
    }
    bool Playing(SoundIds id) const { return sources[static_cast<size_t>(id)]->isPlaying(); }
    void StopAll() {
        for (AudioSource* s : sources) s->Stop();
    }
};

}  // namespace rr::test
