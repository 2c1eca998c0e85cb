// The synthesiser: levels stay in range, notes start and end without clicks, the sequencer
// reads its step lines and renders seamless loops of the right length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthSequencer.h"

namespace rr {
namespace {

constexpr int kRate = 44100;
constexpr Wave kWaves[] = {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Noise};

TEST(SynthTest, OscillatorsStayWithinFullScaleOverTheWholeRange) {
    for (Wave w : kWaves) {
        SCOPED_TRACE(static_cast<int>(w));
        Oscillator osc(w, 0.3f, 7u);
        float lo = 0.f, hi = 0.f;
        // A sweep from 20 Hz to past Nyquist.
        for (int i = 0; i < 200000; ++i) {
            const float hz = 20.f * std::pow(1200.f, static_cast<float>(i) / 200000.f);
            const float s = osc.Next(hz / kRate);
            ASSERT_TRUE(std::isfinite(s));
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        EXPECT_GE(lo, -1.f - 1e-6f);  // float rounding at the peaks, no more
        EXPECT_LE(hi, 1.f + 1e-6f);
        EXPECT_GT(hi - lo, 1.2f);  // and they do swing (a narrow pulse, centred, less than the rest)
    }
}

TEST(SynthTest, FastSineIsCloseToTheTrueSine) {
    for (float p = -2.f; p <= 2.f; p += 0.001f)
        ASSERT_NEAR(FastSine(p), std::sin(2.f * 3.14159265f * p), 0.0012f);
}

TEST(SynthTest, NotesOfEveryWaveStayInRangeAndStartAndEndWithoutAClick) {
    for (Wave w : kWaves) {
        SCOPED_TRACE(static_cast<int>(w));
        SynthPatch p;
        p.wave = w;
        p.env = {0.01f, 0.1f, 0.6f, 0.1f};
        p.detuneCents = 10.f;
        p.subMix = 0.5f;
        p.vibratoHz = 6.f;
        p.vibratoCents = 50.f;
        p.sweepSemitones = 12.f;
        p.sweepSeconds = 0.05f;
        p.lowPassHz = 3000.f;
        p.lowPassEnvHz = 2000.f;
        p.drive = 1.f;
        std::vector<float> out;
        RenderNote(p, 440.f, 0.3f, 1.f, kRate, 3u, out);
        ASSERT_EQ(out.size(), static_cast<size_t>(0.4 * kRate));  // gate plus release
        for (float s : out) ASSERT_LE(std::abs(s), 1.f);
        EXPECT_LT(std::abs(out.front()), 0.01f);
        EXPECT_NEAR(out.back(), 0.f, 1e-6f);
    }
}

TEST(SynthTest, EnvelopeWithoutSustainEndsOnceItHasDecayed) {
    Envelope held({0.001f, 0.1f, 0.5f, 0.05f}, 2.f, kRate);
    EXPECT_EQ(held.length(), 2 * kRate + kRate / 20);
    Envelope hit({0.001f, 0.1f, 0.f, 0.05f}, 2.f, kRate);
    EXPECT_LT(hit.length(), static_cast<int64_t>(0.25 * kRate));
    float level = 1.f;
    for (int64_t i = 0; i < hit.length(); ++i) level = hit.Next();
    EXPECT_NEAR(level, 0.f, 1e-6f);
}

TEST(SynthTest, NoiseIsTheSameEveryTimeForTheSameSeed) {
    SynthPatch p;
    p.wave = Wave::Noise;
    std::vector<float> a, b, c;
    RenderNote(p, 1.f, 0.1f, 1.f, kRate, 5u, a);
    RenderNote(p, 1.f, 0.1f, 1.f, kRate, 5u, b);
    RenderNote(p, 1.f, 0.1f, 1.f, kRate, 6u, c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(SynthBufferTest, NormalisedPeakSitsAtTheTargetBelowFullScale) {
    SynthBuffer b(1, kRate, 0.0);
    SynthPatch p;
    p.wave = Wave::Saw;
    p.highPassHz = 2000.f;  // a high pass overshoots on the saw's edges
    for (int i = 0; i < 4; ++i) b.AddNote(p, 0.0, 110.f * (i + 1), 0.5f);
    EXPECT_GT(b.Peak(), 1.f);
    b.NormalizePeak(-1.5f);
    EXPECT_NEAR(b.Peak(), std::pow(10.f, -1.5f / 20.f), 1e-5f);
    EXPECT_NEAR(b.seconds(), 0.55, 1e-3);  // grew to fit the notes
}

TEST(SynthBufferTest, VarispeedPlaysFasterAndShorter) {
    SynthBuffer b(1, kRate, 0.0);
    std::vector<float> ramp(1001);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.f;
    b.AddVarispeed(ramp.data(), ramp.size(), 0.0, 2.f);
    ASSERT_EQ(b.frames(), 500);
    EXPECT_FLOAT_EQ(b.samples()[100], 0.2f);
}

TEST(SynthBufferTest, AMeasuringPassFindsTheRenderedLengthAndKeepsNoSamples) {
    // The same steps into both kinds of buffer: notes past the end, one starting before the
    // start, a replay sped up and one slowed down; mono and stereo.
    SynthPatch p;
    p.env = {0.01f, 0.1f, 0.5f, 0.2f};
    const std::vector<float> take(3000, 0.25f);
    for (int channels : {1, 2}) {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        SynthBuffer rendered(channels, kRate, 0.1);
        SynthBuffer measured(channels, kRate, 0.1, false, SynthPass::Measure);
        for (SynthBuffer* b : {&rendered, &measured}) {
            b->AddNote(p, 0.05, 440.f, 0.3f);
            b->AddNote(p, 0.4, 220.f, 0.05f, 0.5f, 0.5f);
            b->Add(b->measuring() ? nullptr : take.data(), take.size(), -1000);
            b->AddVarispeed(b->measuring() ? nullptr : take.data(), take.size(), 0.9, 1.7f);
            b->AddVarispeed(b->measuring() ? nullptr : take.data(), take.size(), 1.2, 0.6f);
            b->FadeOut(0.05);
            b->NormalizePeak(-3.f);
        }
        EXPECT_EQ(measured.frames(), rendered.frames());
        EXPECT_GT(rendered.frames(), 0);
        EXPECT_TRUE(measured.samples().empty());
    }
    SynthPatch q;
    q.env = {0.002f, 0.05f, 0.f, 0.3f};
    std::vector<float> note;
    for (float gate : {0.f, 0.01f, 0.25f, 2.f}) {
        RenderNote(q, 300.f, gate, 1.f, kRate, 1u, note);
        EXPECT_EQ(NoteFrames(q, gate, kRate), static_cast<int64_t>(note.size())) << "gate " << gate;
    }
}

// --- sequencer -----------------------------------------------------------------------------------

TEST(SequencerTest, ParsesStepLines) {
    struct Case {
        const char* steps;
        std::vector<SynthNote> expected;  // beat, beats, midi, velocity
    } cases[] = {
        {"C4 - . E4", {{0.f, 1.f, 60.f, 0.8f}, {1.5f, 0.5f, 64.f, 0.8f}}},
        {"F#3|Bb2 A4!", {{0.f, 0.5f, 54.f, 0.8f}, {0.5f, 0.5f, 46.f, 0.8f}, {1.f, 0.5f, 69.f, 1.f}}},
        {"C4+E4 -", {{0.f, 1.f, 60.f, 0.8f}, {0.f, 1.f, 64.f, 0.8f}}},
        {"x . X", {{0.f, 0.5f, 36.f, 0.7f}, {1.f, 0.5f, 36.f, 1.f}}},
        // A typo is a rest: the notes after it stay on their beats, and "-" does not hold it.
        {"H4 - C4", {{1.f, 0.5f, 60.f, 0.8f}}},
        {"C4+Q9 D4", {{0.5f, 0.5f, 62.f, 0.8f}}},
        {"  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const auto notes = ParseSteps(c.steps, 0.5f, 0.f, 36.f);
        ASSERT_EQ(notes.size(), c.expected.size());
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_FLOAT_EQ(notes[i].beat, c.expected[i].beat);
            EXPECT_FLOAT_EQ(notes[i].beats, c.expected[i].beats);
            EXPECT_FLOAT_EQ(notes[i].midi, c.expected[i].midi);
            EXPECT_FLOAT_EQ(notes[i].velocity, c.expected[i].velocity);
        }
    }
    EXPECT_FLOAT_EQ(MidiToHz(69.f), 440.f);
}

TEST(SequencerTest, SongIsASeamlessLoopOfExactlyItsLength) {
    SynthSong song;
    song.bpm = 120.f;
    song.beats = 4.f;
    SynthTrack t;
    t.patch.wave = Wave::Square;
    t.patch.env = {0.005f, 0.2f, 0.5f, 0.6f};  // the last note's release runs past the end
    t.notes = ParseSteps(". . . . . . . C4", 0.5f);
    song.tracks.push_back(t);
    SynthBuffer b = RenderSong(song, kRate, -1.5f);
    ASSERT_EQ(b.frames(), 2 * kRate);  // 4 beats at 120 bpm
    EXPECT_EQ(RenderSong(song, kRate, -1.5f, SynthPass::Measure).frames(), b.frames());
    EXPECT_EQ(b.channels(), 2);
    EXPECT_NEAR(b.Peak(), std::pow(10.f, -1.5f / 20.f), 1e-5f);
    // The tail wrapped round to the start, so the join continues the note instead of cutting it.
    float start = 0.f;
    for (int i = 0; i < 4410; ++i) start = std::max(start, std::abs(b.samples()[static_cast<size_t>(2 * i)]));
    EXPECT_GT(start, 0.01f);
}

}  // namespace
}  // namespace rr
