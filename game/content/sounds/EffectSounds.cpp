// The short effects: interface clicks, the whistle, ball and body hits, the dunk, the buzzer
// and the two stings. Each is a few layered notes; the comments say what each layer is for.
#include <cmath>

#include "game/content/sounds/SoundRecipes.h"

namespace rr::sounds {

namespace {
SynthBuffer Mono(SynthPass pass) { return SynthBuffer(1, kRate, 0.0, false, pass); }

float Semis(float fromHz, float toHz) { return 12.f * std::log2(fromHz / toHz); }
}  // namespace

void Finish(SynthBuffer& b, float peakDbfs, double fadeSeconds) {
    b.FadeOut(fadeSeconds);
    b.NormalizePeak(peakDbfs);
}

// --- interface -----------------------------------------------------------------------------------

SynthBuffer MakeUiClick(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // A bright blip that drops a fifth in 20 ms: the "tock".
    SynthPatch blip;
    blip.wave = Wave::Triangle;
    blip.env = {0.0005f, 0.035f, 0.f, 0.02f};
    blip.sweepSemitones = 7.f;
    blip.sweepSeconds = 0.02f;
    b.AddNote(blip, 0.0, 1250.f, 0.025f);
    // A little body under it so it feels pressed, not just heard.
    SynthPatch body;
    body.env = {0.0005f, 0.03f, 0.f, 0.015f};
    body.gain = 0.6f;
    b.AddNote(body, 0.0, 420.f, 0.02f);
    // The attack transient.
    SynthPatch tick;
    tick.wave = Wave::Noise;
    tick.env = {0.0005f, 0.006f, 0.f, 0.004f};
    tick.highPassHz = 3500.f;
    tick.gain = 0.35f;
    b.AddNote(tick, 0.0, 1.f, 0.004f);
    Finish(b, kPeakSoft, 0.005);
    return b;
}

namespace {
// Two quick notes a fifth apart, rising for open and falling for close.
SynthBuffer TwoBlips(SynthPass pass, float firstHz, float secondHz) {
    SynthBuffer b = Mono(pass);
    SynthPatch p;
    p.wave = Wave::Square;
    p.pulseWidth = 0.3f;
    p.env = {0.001f, 0.05f, 0.25f, 0.05f};
    p.lowPassHz = 2500.f;
    p.lowPassEnvHz = 2500.f;
    p.sweepSemitones = firstHz < secondHz ? -2.f : 2.f;
    p.sweepSeconds = 0.015f;
    b.AddNote(p, 0.0, firstHz, 0.045f, 0.85f);
    b.AddNote(p, 0.065, secondHz, 0.06f, 1.f);
    Finish(b, kPeakSoft);
    return b;
}
}  // namespace

SynthBuffer MakeUiOpen(SynthPass pass) { return TwoBlips(pass, 784.f, 1175.f); }   // G5 -> D6
SynthBuffer MakeUiClose(SynthPass pass) { return TwoBlips(pass, 1175.f, 784.f); }  // D6 -> G5

// --- the match -----------------------------------------------------------------------------------

SynthBuffer MakeStartWhistle(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // A pea whistle: a high tone warbling fast as the pea spins, a weaker octave above it and
    // the breath. A short blast, then the long one: "tweet, tweeeet".
    SynthPatch tone;
    tone.env = {0.012f, 0.05f, 0.85f, 0.06f};
    tone.vibratoHz = 38.f;
    tone.vibratoCents = 140.f;
    SynthPatch overtone = tone;
    overtone.gain = 0.16f;
    SynthPatch breath;
    breath.wave = Wave::Noise;
    breath.env = {0.01f, 0.05f, 0.6f, 0.06f};
    breath.highPassHz = 2200.f;
    breath.lowPassHz = 6500.f;
    breath.gain = 0.22f;
    const double starts[2] = {0.0, 0.2};
    const float gates[2] = {0.11f, 0.58f};
    for (int i = 0; i < 2; ++i) {
        b.AddNote(tone, starts[i], 2900.f, gates[i]);
        b.AddNote(overtone, starts[i], 5800.f, gates[i]);
        b.AddNote(breath, starts[i], 1.f, gates[i], 1.f, 0.f, 11u + static_cast<uint32_t>(i));
    }
    Finish(b, kPeakSoft);  // a pure high tone: loud enough at a low peak
    return b;
}

SynthBuffer MakeDribble(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // The ball on the hardwood: a low sine knocked down from 150 Hz, a touch of drive for weight.
    SynthPatch thump;
    thump.env = {0.0008f, 0.15f, 0.f, 0.05f};
    thump.sweepSemitones = Semis(150.f, 52.f);
    thump.sweepSeconds = 0.045f;
    thump.drive = 0.6f;
    b.AddNote(thump, 0.0, 52.f, 0.11f);
    // The slap of the rubber, kept dark.
    SynthPatch slap;
    slap.wave = Wave::Noise;
    slap.env = {0.0005f, 0.018f, 0.f, 0.01f};
    slap.lowPassHz = 1000.f;
    slap.gain = 0.45f;
    b.AddNote(slap, 0.0, 1.f, 0.012f, 1.f, 0.f, 3u);
    Finish(b, kPeakLoud);
    return b;
}

SynthBuffer MakeBump(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // Two bodies colliding: a punchy mid thud ...
    SynthPatch thud;
    thud.env = {0.0008f, 0.09f, 0.f, 0.04f};
    thud.sweepSemitones = Semis(240.f, 90.f);
    thud.sweepSeconds = 0.04f;
    thud.drive = 1.2f;
    b.AddNote(thud, 0.0, 90.f, 0.07f);
    // ... the smack of it ...
    SynthPatch smack;
    smack.wave = Wave::Noise;
    smack.env = {0.0005f, 0.04f, 0.f, 0.03f};
    smack.lowPassHz = 2200.f;
    smack.highPassHz = 200.f;
    smack.gain = 0.7f;
    b.AddNote(smack, 0.0, 1.f, 0.03f, 1.f, 0.f, 5u);
    // ... and a cartoon "oof" that falls away, so knock-downs stay funny.
    SynthPatch oof;
    oof.wave = Wave::Saw;
    oof.env = {0.01f, 0.08f, 0.3f, 0.06f};
    oof.lowPassHz = 700.f;
    oof.sweepSemitones = 5.f;
    oof.sweepSeconds = 0.12f;
    oof.gain = 0.3f;
    b.AddNote(oof, 0.02, 180.f, 0.1f);
    Finish(b, kPeakMedium);
    return b;
}

SynthBuffer MakeDunkSlam(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // The boom: a deep sine dropping to 38 Hz, driven hard.
    SynthPatch boom;
    boom.env = {0.001f, 0.45f, 0.f, 0.2f};
    boom.sweepSemitones = Semis(110.f, 38.f);
    boom.sweepSeconds = 0.09f;
    boom.drive = 1.5f;
    b.AddNote(boom, 0.0, 38.f, 0.3f);
    // The crack of the hands on the rim.
    SynthPatch crack;
    crack.wave = Wave::Noise;
    crack.env = {0.0005f, 0.07f, 0.f, 0.05f};
    crack.highPassHz = 700.f;
    crack.lowPassHz = 7000.f;
    crack.gain = 0.8f;
    b.AddNote(crack, 0.0, 1.f, 0.05f, 1.f, 0.f, 7u);
    // The backboard's knock.
    SynthPatch board;
    board.wave = Wave::Triangle;
    board.env = {0.001f, 0.12f, 0.f, 0.05f};
    board.sweepSemitones = 5.f;
    board.sweepSeconds = 0.03f;
    board.gain = 0.5f;
    b.AddNote(board, 0.0, 150.f, 0.08f);
    // The rim ringing: inharmonic partials that shimmer as they die.
    const float partials[4] = {612.f, 1377.f, 2093.f, 2874.f};
    const float decays[4] = {0.55f, 0.42f, 0.32f, 0.25f};
    const float gains[4] = {0.2f, 0.13f, 0.09f, 0.06f};
    for (int i = 0; i < 4; ++i) {
        SynthPatch ring;
        ring.env = {0.001f, decays[i], 0.f, 0.1f};
        ring.vibratoHz = 9.f;
        ring.vibratoCents = 20.f;
        ring.gain = gains[i];
        b.AddNote(ring, 0.004, partials[i], decays[i]);
    }
    // The net's swish just after.
    SynthPatch swish;
    swish.wave = Wave::Noise;
    swish.env = {0.04f, 0.2f, 0.f, 0.1f};
    swish.highPassHz = 3000.f;
    swish.lowPassHz = 9000.f;
    swish.gain = 0.18f;
    b.AddNote(swish, 0.06, 1.f, 0.2f, 1.f, 0.f, 9u);
    Finish(b, kPeakLoud, 0.05);
    return b;
}

SynthBuffer MakeTimeOutBuzzer(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // The arena horn: a square and a saw a few hertz apart, so it growls, held for most of a
    // second.
    SynthPatch horn;
    horn.wave = Wave::Square;
    horn.pulseWidth = 0.4f;
    horn.env = {0.006f, 0.05f, 0.9f, 0.06f};
    horn.lowPassHz = 3000.f;
    horn.drive = 0.6f;
    horn.gain = 0.6f;
    b.AddNote(horn, 0.0, 196.f, 0.8f);
    SynthPatch rasp = horn;
    rasp.wave = Wave::Saw;
    rasp.gain = 0.5f;
    b.AddNote(rasp, 0.0, 199.5f, 0.8f);
    Finish(b, kPeakSoft);  // held full-on, it is loud at any peak
    return b;
}

SynthBuffer MakeWinSting(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // A fast run up the C major chord ...
    SynthPatch lead;
    lead.wave = Wave::Square;
    lead.env = {0.002f, 0.08f, 0.6f, 0.06f};
    lead.lowPassHz = 5000.f;
    lead.gain = 0.45f;
    const float run[4] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) b.AddNote(lead, 0.09 * i, run[i], 0.075f);
    // ... landing on the full chord, bright and wide ...
    SynthPatch chord;
    chord.wave = Wave::Saw;
    chord.detuneCents = 9.f;
    chord.env = {0.004f, 0.4f, 0.5f, 0.5f};
    chord.lowPassHz = 1800.f;
    chord.lowPassEnvHz = 3500.f;
    chord.gain = 0.3f;
    for (float hz : run) b.AddNote(chord, 0.38, hz, 0.7f);
    // ... with a sparkle on top, a kick and a cymbal under it.
    SynthPatch bell;
    bell.wave = Wave::Triangle;
    bell.env = {0.001f, 0.3f, 0.f, 0.2f};
    bell.gain = 0.18f;
    const float sparkle[3] = {2093.f, 2637.f, 3136.f};  // C7 E7 G7
    for (int i = 0; i < 3; ++i) b.AddNote(bell, 0.38 + 0.06 * i, sparkle[i], 0.2f);
    SynthPatch kick;
    kick.env = {0.001f, 0.25f, 0.f, 0.05f};
    kick.sweepSemitones = 18.f;
    kick.sweepSeconds = 0.04f;
    kick.gain = 0.7f;
    b.AddNote(kick, 0.38, 50.f, 0.15f);
    SynthPatch crash;
    crash.wave = Wave::Noise;
    crash.env = {0.001f, 0.9f, 0.f, 0.3f};
    crash.highPassHz = 5000.f;
    crash.gain = 0.22f;
    b.AddNote(crash, 0.38, 1.f, 0.6f, 1.f, 0.f, 13u);
    Finish(b, kPeakLoud, 0.05);
    return b;
}

SynthBuffer MakeLoseSting(SynthPass pass) {
    SynthBuffer b = Mono(pass);
    // A cartoon brass "wah wah wah waaah": three falling semitones and a long wobbling last
    // note; the filter opens on each note for the "wah". Funny, not glum.
    SynthPatch brass;
    brass.wave = Wave::Saw;
    brass.detuneCents = 6.f;
    brass.env = {0.03f, 0.15f, 0.75f, 0.12f};
    brass.lowPassHz = 600.f;
    brass.lowPassEnvHz = 2400.f;
    brass.vibratoHz = 5.5f;
    brass.vibratoCents = 20.f;
    brass.vibratoDelay = 0.1f;
    brass.gain = 0.6f;
    const float notes[3] = {392.f, 369.99f, 349.23f};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i) b.AddNote(brass, 0.34 * i, notes[i], 0.27f);
    SynthPatch last = brass;
    last.vibratoCents = 45.f;
    last.vibratoDelay = 0.15f;
    last.env.release = 0.25f;
    b.AddNote(last, 1.02, 329.63f, 0.85f);  // E4
    Finish(b, kPeakMedium, 0.05);
    return b;
}

}  // namespace rr::sounds
