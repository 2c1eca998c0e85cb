#pragma once
// How each of the game's sounds is made: one function per sound, each returning its finished
// buffer (level set, faded out), or for a measuring pass the same buffer's length alone (see
// SynthPass). Internal to game/content/sounds; the rest of the game asks GameSounds.h.
#include "engine/audio/Synth.h"

namespace rr::sounds {

inline constexpr int kRate = 44100;

// Peak levels in dBFS, below the -1 dBFS ceiling every clip must respect. The effects the player
// must feel (dunk, dribble, buzzer) sit highest, clicks and crowd a little lower.
inline constexpr float kPeakLoud = -1.5f;
inline constexpr float kPeakMedium = -3.f;
inline constexpr float kPeakSoft = -6.f;

// Fades the tail and sets the peak.
void Finish(SynthBuffer& b, float peakDbfs, double fadeSeconds = 0.01);

// Interface.
SynthBuffer MakeUiClick(SynthPass pass);
SynthBuffer MakeUiOpen(SynthPass pass);
SynthBuffer MakeUiClose(SynthPass pass);
// The match.
SynthBuffer MakeStartWhistle(SynthPass pass);
SynthBuffer MakeDribble(SynthPass pass);
SynthBuffer MakeBump(SynthPass pass);
SynthBuffer MakeDunkSlam(SynthPass pass);
SynthBuffer MakeTimeOutBuzzer(SynthPass pass);
SynthBuffer MakeWinSting(SynthPass pass);
SynthBuffer MakeLoseSting(SynthPass pass);
// The crowd.
SynthBuffer MakeCrowdCheer(SynthPass pass);
SynthBuffer MakeCrowdMurmur(SynthPass pass);
SynthBuffer MakeDunkCheer(SynthPass pass);
SynthBuffer MakeCrowdJeer(SynthPass pass);
// Music: seamless loops.
SynthBuffer MakeMenuMusic(SynthPass pass);
SynthBuffer MakeMatchMusic(SynthPass pass);
SynthBuffer MakeGameOverMusic(SynthPass pass);

}  // namespace rr::sounds
