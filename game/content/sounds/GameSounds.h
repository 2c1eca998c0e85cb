#pragma once
// The game's sounds: every SoundIds synthesised by code (no recorded files), and the audio
// manager's table of sources built from them.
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
// All of them as deferred clips (AudioClip::Deferred): their lengths measured now, for next
// to nothing, and their samples the very ones SynthesiseGameSound makes, rendered when first
// needed. What the game starts with: a headless run never renders a sample.
GameSoundClips DeferredGameSounds();
// The order in which a player may first hear them: the menu music and the buttons' clicks
// first, the match's effects next, what only comes at a match's end last. Getting clips ready
// ahead of their play goes in this order.
const std::array<SoundIds, kSoundIdsCount>& GameSoundsByFirstUse();

// Adds the AudioManager to `host`, with one child object per sound ("Sound_Game_dunk" ...)
// holding its AudioSource; the music tracks loop on the music bus. Clips already rendered are
// handed to the audio engine to prepare for the device now, not at their first play; deferred
// ones are prepared at their first play (a copy by then, once they are rendered).
AudioManager* AddAudioManager(GameObject* host, const GameSoundClips& clips);

// A debugging aid: writes every clip as "<folder>/<SoundIds name>.wav".
[[nodiscard]] bool WriteGameSoundsWav(const GameSoundClips& clips, const std::string& folder,
                                      std::string* error = nullptr);

}  // namespace rr
