#pragma once
// The game's sounds: every SoundIds synthesised at start-up (no recorded files), and the
// audio manager's table of sources built from them.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/platform/SoundIds.h"

namespace rr {

class AudioManager;
class GameObject;

using GameSoundClips = std::array<std::shared_ptr<const AudioClip>, kSoundIdsCount>;

// One sound, made on the calling thread.
std::shared_ptr<const AudioClip> SynthesiseGameSound(SoundIds id);
// All of them, spread over up to `threads` worker threads (0: one per core). The same clips
// come out whatever the thread count: each sound has its own fixed noise seeds.
GameSoundClips SynthesiseGameSounds(int threads = 0);

// Adds the AudioManager to `host`, with one child object per sound ("Sound_Game_dunk" ...)
// holding its AudioSource; the music tracks loop on the music bus. The clips are handed to the
// audio engine to prepare for the device now, not at their first play.
AudioManager* AddAudioManager(GameObject* host, const GameSoundClips& clips);

// A debugging aid: writes every clip as "<folder>/<SoundIds name>.wav".
[[nodiscard]] bool WriteGameSoundsWav(const GameSoundClips& clips, const std::string& folder,
                                      std::string* error = nullptr);

}  // namespace rr
