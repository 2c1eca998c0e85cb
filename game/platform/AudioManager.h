#pragma once
// Plays the game's effects and music by id, through the table of audio sources the scene sets
// up: entry i of `soundIds` names the sound that `audioSources[i]` plays (the sources, their
// clips, and looping for the music are set up with the scene; see game/content/sounds).
//
// A sound is never restarted or doubled: playing one that is already playing does nothing.
// The player's sound setting is read from the saved data at each PlaySound, never cached;
// StopSound works whatever the setting.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"
#include "game/platform/SoundIds.h"

namespace rr {

class AudioManager : public Component {
public:
    // The scene's manager; nothing once its object goes.
    static inline SceneInstance<AudioManager> Instance;

    std::vector<SoundIds> soundIds;
    std::vector<AudioSource*> audioSources;

    void Awake() override;

    void PlaySound(SoundIds id);
    void StopSound(SoundIds id);

private:
    // The source of the first entry for `id` that has one, or nothing.
    AudioSource* SourceOf(SoundIds id) const;
};

}  // namespace rr
