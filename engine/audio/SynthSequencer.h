#pragma once
// A small note sequencer: songs of tracks, each an instrument (a SynthPatch) with its notes
// placed in beats, rendered at a tempo into a seamless stereo loop.
//
// Notes are written as step lines, one token per step of a fixed length:
//   "C4"  "F#3"  "Bb2"   a note (add "!" for an accent: "C5!")
//   "C4+E4+G4"           several notes at once (a chord stab)
//   "x"  "X"             a hit at the track's drum pitch, normal or accented
//   "-"                  holds the previous step's note(s) one step longer
//   "."                  a rest
//   "|"                  a bar line for the reader; it separates steps like a space
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace rr {

struct SynthNote {
    float beat = 0.f;   // start, in beats from the start of the song
    float beats = 1.f;  // length
    float midi = 60.f;  // pitch as a MIDI note number (69 is A 440 Hz)
    float velocity = 0.8f;
};

float MidiToHz(float midi);

// Notes of a step line (see above). `hitMidi` is the pitch of "x" hits. Unknown tokens are
// taken as rests and logged: a typo must not shift the rest of the line.
std::vector<SynthNote> ParseSteps(std::string_view steps, float stepBeats, float firstBeat = 0.f,
                                  float hitMidi = 60.f);

struct SynthTrack {
    SynthPatch patch;
    std::vector<SynthNote> notes;
    float gain = 1.f;
    float pan = 0.f;            // -1 left to 1 right
    float gateFraction = 0.9f;  // how much of its length a note is held before its release
};

struct SynthSong {
    float bpm = 120.f;
    float beats = 16.f;  // the loop's length
    std::vector<SynthTrack> tracks;

    double seconds() const { return static_cast<double>(beats) * 60.0 / static_cast<double>(bpm); }
    // Appends `notes` to track `track`, shifted by `beatOffset`.
    void Add(size_t track, const std::vector<SynthNote>& notes, float beatOffset = 0.f);
};

// Stereo, exactly the song's length; tails that ring past the end come in at the start, so
// playing it on a loop has no seam. The level is set to `peakDbfs`. Measuring, only the length.
SynthBuffer RenderSong(const SynthSong& song, int sampleRate, float peakDbfs = -1.5f,
                       SynthPass pass = SynthPass::Render);

}  // namespace rr
