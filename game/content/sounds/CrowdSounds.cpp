// The crowd: a bed of filtered noise for the room, a few dozen voices at scattered pitches
// (together they read as people, alone each is a buzzy "ooh"), and hand claps. The four
// crowd sounds differ in mood through the voices' range, the direction their pitch moves and
// the brightness of the vowel.
#include <cmath>
#include <vector>

#include "engine/audio/SynthSequencer.h"
#include "game/content/sounds/SoundRecipes.h"

namespace rr::sounds {

namespace {

struct Crowd {
    float seconds = 2.f;     // how long the crowd is heard
    float swell = 0.3f;      // seconds to rise to full voice
    float bedLowHz = 300.f;  // the band of the room noise
    float bedHighHz = 2500.f;
    float bedGain = 0.5f;
    int voices = 20;
    float voiceLowMidi = 55.f;  // the voices' pitch range
    float voiceHighMidi = 72.f;
    float voiceSweep = -3.f;  // semitones each voice glides from onto its pitch (< 0: rising)
    float voiceMinLength = 0.5f;
    float voiceMaxLength = 1.2f;
    float vowelHz = 1300.f;  // the voices' low pass: higher is a brighter "ee", lower an "oo"
    float voiceGain = 0.12f;
    int claps = 0;
    float clapGain = 0.3f;
    uint32_t seed = 1;
};

// A note rendered once, to be replayed at several speeds; for a measuring buffer, only its
// length (which is all the replays need to know where they end).
struct Take {
    std::vector<float> samples;
    size_t frames = 0;
};

Take RenderTake(const SynthBuffer& b, const SynthPatch& p, float hz, float gate, uint32_t seed) {
    Take t;
    if (b.measuring()) {
        t.frames = static_cast<size_t>(NoteFrames(p, gate, kRate));
    } else {
        RenderNote(p, hz, gate, 1.f, kRate, seed, t.samples);
        t.frames = t.samples.size();
    }
    return t;
}

void AddCrowd(SynthBuffer& b, const Crowd& c) {
    NoiseSource rng(c.seed);
    // The room: two noise layers offset in band and time, so the bed breathes rather than hisses.
    for (int layer = 0; layer < 2; ++layer) {
        SynthPatch bed;
        bed.wave = Wave::Noise;
        bed.env = {c.swell * (1.f + 0.5f * layer), 0.4f, 0.75f, 0.5f};
        bed.highPassHz = c.bedLowHz * (1.f + 0.3f * layer);
        bed.lowPassHz = c.bedHighHz * (1.f - 0.25f * layer);
        bed.gain = c.bedGain * (layer == 0 ? 1.f : 0.7f);
        b.AddNote(bed, 0.05 * layer, 1.f, c.seconds - 0.5f, 1.f, 0.f,
                  c.seed * 31u + static_cast<uint32_t>(layer));
    }
    // The voices. A handful are rendered at the middle of the range; each person in the crowd
    // is one of them played faster or slower, which moves pitch, length and vowel together as
    // a different voice would. Rendering every person separately costs five times as much.
    constexpr int kBaseVoices = 6;
    const float baseMidi = 0.5f * (c.voiceLowMidi + c.voiceHighMidi);
    Take base[kBaseVoices];
    for (int i = 0; i < kBaseVoices; ++i) {
        SynthPatch v;
        v.wave = Wave::Saw;
        v.detuneCents = rng.Range(6.f, 16.f);
        const float len = rng.Range(c.voiceMinLength, c.voiceMaxLength);
        v.env = {rng.Range(0.05f, 0.2f), 0.3f, 0.7f, rng.Range(0.15f, 0.35f)};
        v.sweepSemitones = c.voiceSweep * rng.Range(0.5f, 1.2f);
        v.sweepSeconds = len * 0.6f;
        v.vibratoHz = rng.Range(4.5f, 7.f);
        v.vibratoCents = rng.Range(15.f, 40.f);
        v.lowPassHz = c.vowelHz * rng.Range(0.8f, 1.2f);
        v.highPassHz = 180.f;
        v.gain = c.voiceGain;
        base[i] = RenderTake(b, v, MidiToHz(baseMidi), len, c.seed * 977u + static_cast<uint32_t>(i));
    }
    // They come in over the swell and are spread over the first two thirds.
    for (int i = 0; i < c.voices; ++i) {
        const Take& v = base[i % kBaseVoices];
        const float rate = std::exp2((rng.Range(c.voiceLowMidi, c.voiceHighMidi) - baseMidi) / 12.f);
        const float len = static_cast<float>(v.frames) / static_cast<float>(kRate) / rate;
        const float latest = std::max(0.f, c.seconds - len);
        const double start = rng.Range(0.f, std::min(latest, c.swell + (latest - c.swell) * 0.6f));
        b.AddVarispeed(v.samples.data(), v.frames, start, rate, rng.Range(0.6f, 1.f));
    }
    // Claps: short bright bursts at random moments, thickest in the middle; three renders,
    // each replayed at slightly different speeds.
    constexpr int kClapTakes = 3;
    Take claps[kClapTakes];
    SynthPatch clap;
    clap.wave = Wave::Noise;
    clap.env = {0.0005f, 0.012f, 0.f, 0.01f};
    clap.highPassHz = 1100.f;
    clap.lowPassHz = 5500.f;
    clap.gain = c.clapGain;
    for (int i = 0; i < kClapTakes; ++i)
        claps[i] = RenderTake(b, clap, 1.f, 0.005f, c.seed * 7919u + static_cast<uint32_t>(i));
    for (int i = 0; i < c.claps; ++i) {
        const float t = 0.5f * (rng.Range(0.1f, c.seconds * 0.8f) + rng.Range(0.1f, c.seconds * 0.8f));
        const Take& take = claps[i % kClapTakes];
        b.AddVarispeed(take.samples.data(), take.frames, t, rng.Range(0.85f, 1.15f), rng.Range(0.4f, 1.f));
    }
}

SynthBuffer Mono(SynthPass pass) { return SynthBuffer(1, kRate, 0.0, false, pass); }

}  // namespace

SynthBuffer MakeCrowdCheer(SynthPass pass) {
    // The player's team has the ball: a rising, bright "yeah!".
    Crowd c;
    c.seconds = 2.0f;
    c.swell = 0.25f;
    c.voices = 18;
    c.voiceLowMidi = 57.f;
    c.voiceHighMidi = 74.f;
    c.voiceSweep = -4.f;
    c.vowelHz = 1500.f;
    c.claps = 30;
    c.seed = 101;
    SynthBuffer b = Mono(pass);
    AddCrowd(b, c);
    Finish(b, kPeakMedium, 0.3);
    return b;
}

SynthBuffer MakeCrowdMurmur(SynthPass pass) {
    // The other team has it: a low uneasy murmur that sags into a groan.
    Crowd c;
    c.seconds = 1.7f;
    c.swell = 0.35f;
    c.bedLowHz = 180.f;
    c.bedHighHz = 1200.f;
    c.bedGain = 0.4f;
    c.voices = 14;
    c.voiceLowMidi = 45.f;
    c.voiceHighMidi = 58.f;
    c.voiceSweep = 3.f;  // falling
    c.vowelHz = 800.f;
    c.voiceGain = 0.14f;
    c.seed = 202;
    SynthBuffer b = Mono(pass);
    AddCrowd(b, c);
    Finish(b, kPeakSoft, 0.3);
    return b;
}

SynthBuffer MakeDunkCheer(SynthPass pass) {
    // The roar after a dunk: more of everything, higher and longer.
    Crowd c;
    c.seconds = 2.8f;
    c.swell = 0.15f;
    c.bedHighHz = 3500.f;
    c.bedGain = 0.6f;
    c.voices = 26;
    c.voiceLowMidi = 57.f;
    c.voiceHighMidi = 79.f;
    c.voiceSweep = -6.f;
    c.voiceMaxLength = 1.6f;
    c.vowelHz = 1800.f;
    c.claps = 60;
    c.seed = 303;
    SynthBuffer b = Mono(pass);
    AddCrowd(b, c);
    Finish(b, kPeakMedium, 0.4);
    return b;
}

SynthBuffer MakeCrowdJeer(SynthPass pass) {
    // Boos: long low "ooo"s, sliding down, dark vowel.
    Crowd c;
    c.seconds = 2.0f;
    c.swell = 0.3f;
    c.bedLowHz = 150.f;
    c.bedHighHz = 1000.f;
    c.bedGain = 0.35f;
    c.voices = 16;
    c.voiceLowMidi = 46.f;
    c.voiceHighMidi = 57.f;
    c.voiceSweep = 2.f;
    c.voiceMinLength = 0.8f;
    c.voiceMaxLength = 1.4f;
    c.vowelHz = 650.f;
    c.voiceGain = 0.16f;
    c.seed = 404;
    SynthBuffer b = Mono(pass);
    AddCrowd(b, c);
    Finish(b, kPeakMedium, 0.3);
    return b;
}

}  // namespace rr::sounds
