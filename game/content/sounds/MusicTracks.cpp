// The three music loops, each eight bars of 4/4 in an upbeat arcade style: drums, a bass line,
// chord stabs or arpeggios, and a melody over a four-chord progression. Every loop ends on a
// bar that leads back into its first, and the sequencer wraps tails round, so it repeats with
// no seam.
#include <string>
#include <vector>

#include "engine/audio/SynthSequencer.h"
#include "game/content/sounds/SoundRecipes.h"

namespace rr::sounds {

namespace {

constexpr float kEighth = 0.5f;
constexpr float kSixteenth = 0.25f;
constexpr float kBar = 4.f;

// One bar's harmony: the chord as a step token ("C4+E4+G4") and the bass notes.
struct Harmony {
    const char* chord;
    const char* root;
    const char* octave;  // the root an octave up
    const char* fifth;
};

// --- instruments ---------------------------------------------------------------------------------

SynthPatch Kick() {
    SynthPatch p;
    p.env = {0.001f, 0.22f, 0.f, 0.05f};
    p.sweepSemitones = 24.f;
    p.sweepSeconds = 0.035f;
    p.drive = 0.8f;
    return p;
}

SynthPatch Snare() {
    SynthPatch p;
    p.wave = Wave::Triangle;
    p.noiseMix = 0.7f;
    p.env = {0.001f, 0.13f, 0.f, 0.06f};
    p.sweepSemitones = 5.f;
    p.sweepSeconds = 0.02f;
    p.highPassHz = 180.f;
    p.lowPassHz = 8000.f;
    return p;
}

SynthPatch Hat() {
    SynthPatch p;
    p.wave = Wave::Noise;
    p.env = {0.0005f, 0.03f, 0.f, 0.02f};
    p.highPassHz = 7000.f;
    return p;
}

SynthPatch Bass() {
    SynthPatch p;
    p.wave = Wave::Saw;
    p.env = {0.003f, 0.2f, 0.55f, 0.05f};
    p.lowPassHz = 500.f;
    p.lowPassEnvHz = 1400.f;
    return p;
}

SynthPatch Stab() {
    SynthPatch p;
    p.wave = Wave::Square;
    p.pulseWidth = 0.3f;
    p.detuneCents = 7.f;
    p.env = {0.002f, 0.12f, 0.25f, 0.08f};
    p.lowPassHz = 1200.f;
    p.lowPassEnvHz = 2200.f;
    return p;
}

SynthPatch Lead() {
    SynthPatch p;
    p.wave = Wave::Square;
    p.env = {0.005f, 0.15f, 0.7f, 0.08f};
    p.lowPassHz = 4500.f;
    p.vibratoHz = 5.5f;
    p.vibratoCents = 18.f;
    p.vibratoDelay = 0.18f;
    return p;
}

SynthPatch Bell() {
    SynthPatch p;
    p.wave = Wave::Triangle;
    p.env = {0.003f, 0.35f, 0.35f, 0.3f};
    p.vibratoHz = 5.f;
    p.vibratoCents = 10.f;
    p.vibratoDelay = 0.25f;
    return p;
}

SynthPatch Pluck() {
    SynthPatch p;
    p.wave = Wave::Square;
    p.pulseWidth = 0.25f;
    p.env = {0.002f, 0.18f, 0.f, 0.1f};
    p.lowPassHz = 900.f;
    p.lowPassEnvHz = 2500.f;
    return p;
}

SynthTrack Track(SynthPatch patch, float gain, float pan = 0.f, float gateFraction = 0.9f) {
    SynthTrack t;
    t.patch = patch;
    t.gain = gain;
    t.pan = pan;
    t.gateFraction = gateFraction;
    return t;
}

// --- lines built from the harmony ----------------------------------------------------------------

// Chord stabs on every off-beat eighth: the arcade "chop".
std::string StabBar(const Harmony& h) {
    const std::string c = h.chord;
    return ". " + c + " . " + c + " . " + c + " . " + c + " ";
}

// A bouncing bass: root, octave and fifth with a push before beat 3.
std::string BouncyBassBar(const Harmony& h) {
    const std::string r = h.root, o = h.octave, f = h.fifth;
    return r + " . " + o + " " + r + " . " + r + " " + o + " " + f + " ";
}

// Driving octaves on every eighth.
std::string OctaveBassBar(const Harmony& h) {
    const std::string r = h.root, o = h.octave;
    std::string s;
    for (int i = 0; i < 4; ++i) s += r + " " + o + " ";
    return s;
}

// Root held, then the fifth: room to breathe for the slower loop.
std::string HalfBassBar(const Harmony& h) {
    const std::string r = h.root, f = h.fifth;
    return r + " - - . " + f + " - " + r + " . ";
}

template <typename F>
std::string Lines(const std::vector<Harmony>& bars, F bar) {
    std::string s;
    for (const Harmony& h : bars) s += bar(h) + "| ";
    return s;
}

// A drum bar repeated, with `fill` in place of the last bar.
std::string Repeat(const char* bar, int times, const char* fill = nullptr) {
    std::string s;
    for (int i = 0; i < times; ++i) s += std::string(fill && i == times - 1 ? fill : bar) + " | ";
    return s;
}

constexpr float kKickMidi = 33.f;   // A1, 55 Hz
constexpr float kSnareMidi = 54.f;  // F#3 body under the noise
constexpr float kHatMidi = 60.f;    // the pitch of noise does not matter

}  // namespace

// --- menu: C major, relaxed bounce ---------------------------------------------------------------

SynthBuffer MakeMenuMusic(SynthPass pass) {
    const std::vector<Harmony> bars = {
        {"C4+E4+G4", "C2", "C3", "G2"}, {"A3+C4+E4", "A1", "A2", "E2"}, {"A3+C4+F4", "F1", "F2", "C2"},
        {"B3+D4+G4", "G1", "G2", "D2"}, {"C4+E4+G4", "C2", "C3", "G2"}, {"A3+C4+E4", "A1", "A2", "E2"},
        {"A3+C4+F4", "F1", "F2", "C2"}, {"B3+D4+G4", "G1", "G2", "D2"},
    };
    SynthSong song;
    song.bpm = 116.f;
    song.beats = 8 * kBar;
    song.tracks = {Track(Kick(), 0.9f),
                   Track(Snare(), 0.45f),
                   Track(Hat(), 0.16f, 0.3f),
                   Track(Bass(), 0.5f),
                   Track(Stab(), 0.16f, -0.3f, 0.6f),
                   Track(Lead(), 0.3f, 0.15f)};
    song.Add(0, ParseSteps(Repeat("X . . . . . . . X . x . . . . .", 8), kSixteenth, 0.f, kKickMidi));
    song.Add(1, ParseSteps(Repeat(". . . . X . . . . . . . X . . .", 8, ". . . . X . . . . . x . X . x x"),
                           kSixteenth, 0.f, kSnareMidi));
    song.Add(2, ParseSteps(Repeat("x . X . x . X . x . X . x . X .", 8), kSixteenth, 0.f, kHatMidi));
    song.Add(3, ParseSteps(Lines(bars, BouncyBassBar), kEighth));
    song.Add(4, ParseSteps(Lines(bars, StabBar), kEighth));
    song.Add(5,
             ParseSteps(
                 "E5 - G5 - C6 - G5 - | A5 - G5 E5 - - C5 - | F5 - A5 - C6 - A5 - | G5 - - - D5 - B4 - |"
                 "E5 - G5 - C6 - E6 - | D6 - C6 - A5 - E5 - | F5 - A5 C6 F6 - E6 C6 | D6 - B5 - G5 - D5 - |",
                 kEighth));
    return RenderSong(song, kRate, kPeakLoud, pass);
}

// --- match: A minor, driving ---------------------------------------------------------------------

SynthBuffer MakeMatchMusic(SynthPass pass) {
    const std::vector<Harmony> bars = {
        {"A3+C4+E4", "A2", "A3", "E2"}, {"A3+C4+F4", "F2", "F3", "C2"},  {"G3+C4+E4", "C2", "C3", "G2"},
        {"G3+B3+D4", "G2", "G3", "D2"}, {"A3+C4+E4", "A2", "A3", "E2"},  {"A3+C4+F4", "F2", "F3", "C2"},
        {"G3+B3+D4", "G2", "G3", "D2"}, {"G#3+B3+E4", "E2", "E3", "B2"},
    };
    SynthSong song;
    song.bpm = 138.f;
    song.beats = 8 * kBar;
    song.tracks = {Track(Kick(), 0.9f),
                   Track(Snare(), 0.5f),
                   Track(Hat(), 0.13f, 0.3f),
                   Track(Bass(), 0.5f, 0.f, 0.7f),
                   Track(Stab(), 0.15f, -0.3f, 0.5f),
                   Track(Lead(), 0.3f, 0.15f)};
    song.Add(0, ParseSteps(Repeat("X . . . X . . . X . . . X . . .", 8), kSixteenth, 0.f, kKickMidi));
    song.Add(1, ParseSteps(Repeat(". . . . X . . . . . . . X . . .", 8, ". . . . X . . . X . x . X x X X"),
                           kSixteenth, 0.f, kSnareMidi));
    song.Add(2, ParseSteps(Repeat("x x X x x x X x x x X x x x X x", 8), kSixteenth, 0.f, kHatMidi));
    song.Add(3, ParseSteps(Lines(bars, OctaveBassBar), kEighth));
    song.Add(4, ParseSteps(Lines(bars, StabBar), kEighth));
    song.Add(5,
             ParseSteps(
                 "A4 . C5 . E5 . A5 G5 | F5 . E5 . C5 . A4 . | G4 . C5 . E5 . G5 E5 | D5 - - . B4 . D5 . |"
                 "A5 . G5 . E5 . C5 E5 | F5 . A5 . C6 . A5 F5 | G5 . D5 . B4 . D5 G5 | G#5 - - . E5 . B4 . |",
                 kEighth));
    return RenderSong(song, kRate, kPeakLoud, pass);
}

// --- game over: G major, easy-going --------------------------------------------------------------

SynthBuffer MakeGameOverMusic(SynthPass pass) {
    const std::vector<Harmony> bars = {
        {"", "G2", "G3", "D2"}, {"", "E2", "E3", "B1"}, {"", "C2", "C3", "G1"}, {"", "D2", "D3", "A1"},
        {"", "G2", "G3", "D2"}, {"", "E2", "E3", "B1"}, {"", "C2", "C3", "D2"}, {"", "G2", "G3", "D2"},
    };
    SynthSong song;
    song.bpm = 100.f;
    song.beats = 8 * kBar;
    song.tracks = {Track(Kick(), 0.8f),
                   Track(Snare(), 0.3f),
                   Track(Hat(), 0.1f, 0.3f),
                   Track(Bass(), 0.5f, 0.f, 0.95f),
                   Track(Pluck(), 0.2f, -0.35f, 0.7f),
                   Track(Bell(), 0.42f, 0.15f)};
    song.Add(0, ParseSteps(Repeat("X . . . . . . . X . . . . . . .", 8), kSixteenth, 0.f, kKickMidi));
    song.Add(1, ParseSteps(Repeat(". . . . x . . . . . . . x . . .", 8, ". . . . x . . . . . . . X . x x"),
                           kSixteenth, 0.f, kSnareMidi));
    song.Add(2, ParseSteps(Repeat("x . x . x . x . x . x . x . x .", 8), kSixteenth, 0.f, kHatMidi));
    song.Add(3, ParseSteps(Lines(bars, HalfBassBar), kEighth));
    // The harmony as a rolling arpeggio; bar 7 splits between C and D.
    song.Add(4, ParseSteps("G3 B3 D4 B3 G3 B3 D4 B3 | E3 G3 B3 G3 E3 G3 B3 G3 | C4 E4 G4 E4 C4 E4 G4 E4 |"
                           "D4 F#4 A4 F#4 D4 F#4 A4 F#4 | G3 B3 D4 B3 G3 B3 D4 B3 | E3 G3 B3 G3 E3 G3 B3 G3 |"
                           "C4 E4 G4 E4 D4 F#4 A4 F#4 | G3 B3 D4 G4 D4 B3 G3 D4 |",
                           kEighth));
    song.Add(
        5, ParseSteps("B4 - D5 - G5 - - - | E5 - D5 - B4 - - - | C5 - E5 - G5 - E5 - | D5 - F#5 - A5 - - - |"
                      "B5 - A5 - G5 - D5 - | E5 - G5 - B5 - - - | C6 - B5 - A5 - F#5 - | G5 - - - - - . . |",
                      kEighth));
    return RenderSong(song, kRate, kPeakLoud, pass);
}

}  // namespace rr::sounds
