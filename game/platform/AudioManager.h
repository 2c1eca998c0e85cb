#pragma once
// Plays the game's effects and music by id, through the table of audio sources the scene sets
// up: entry i of `soundIds` names the sound that `audioSources[i]` plays (the sources, their
// clips, and looping for the music are set up with the scene; see game/content/sounds).
//
// A sound is never restarted or doubled: playing one that is already playing does nothing.
// The player's sound setting is asked for at each PlaySound, never cached; StopSound works
// whatever the setting. The setting lives in the saved data, which sits above this bridge layer:
// the saved data hands its reader over at boot (LocalDataManager::ConnectPlatform).
#include <functional>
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

    // Whether the player has the sound on; until one is set, it is on (the saved default).
    static void SetSoundSetting(std::function<bool()> isSoundOn);
    // The player's music and effects volumes, 0 to 1, over the mix's own bus levels (the music
    // stays under the effects at equal settings). Takes effect on what is playing.
    static void SetVolumes(float music, float effects);

private:
    // The source of the first entry for `id` that has one, or nothing.
    AudioSource* SourceOf(SoundIds id) const;
};

}  // namespace rr
