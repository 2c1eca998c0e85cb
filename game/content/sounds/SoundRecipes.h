#pragma once
// How each of the game's sounds is made: one function per sound, each returning a finished
// clip (level set, faded out). Internal to game/content/sounds; the rest of the game asks
// GameSounds.h.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace rr::sounds {

inline constexpr int kRate = 44100;

// Peak levels in dBFS, below the -1 dBFS ceiling every clip must respect. The effects the player
// must feel (dunk, dribble, buzzer) sit highest, clicks and crowd a little lower.
inline constexpr float kPeakLoud = -1.5f;
inline constexpr float kPeakMedium = -3.f;
inline constexpr float kPeakSoft = -6.f;

// Fades the tail, sets the peak and makes the clip.
std::shared_ptr<const AudioClip> Finish(SynthBuffer& b, const char* name, float peakDbfs,
                                        double fadeSeconds = 0.01);

// Interface.
std::shared_ptr<const AudioClip> MakeUiClick();
std::shared_ptr<const AudioClip> MakeUiOpen();
std::shared_ptr<const AudioClip> MakeUiClose();
// The match.
std::shared_ptr<const AudioClip> MakeStartWhistle();
std::shared_ptr<const AudioClip> MakeDribble();
std::shared_ptr<const AudioClip> MakeBump();
std::shared_ptr<const AudioClip> MakeDunkSlam();
std::shared_ptr<const AudioClip> MakeTimeOutBuzzer();
std::shared_ptr<const AudioClip> MakeWinSting();
std::shared_ptr<const AudioClip> MakeLoseSting();
// The crowd.
std::shared_ptr<const AudioClip> MakeCrowdCheer();
std::shared_ptr<const AudioClip> MakeCrowdMurmur();
std::shared_ptr<const AudioClip> MakeDunkCheer();
std::shared_ptr<const AudioClip> MakeCrowdJeer();
// Music: seamless loops.
std::shared_ptr<const AudioClip> MakeMenuMusic();
std::shared_ptr<const AudioClip> MakeMatchMusic();
std::shared_ptr<const AudioClip> MakeGameOverMusic();

}  // namespace rr::sounds
