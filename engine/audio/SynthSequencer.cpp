#include "engine/audio/SynthSequencer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace rr {

float MidiToHz(float midi) { return 440.f * std::exp2((midi - 69.f) / 12.f); }

namespace {

// "C4", "F#3", "Bb2" (C4 is MIDI 60). False for anything else.
bool ParseNoteName(std::string_view s, float* midi) {
    if (s.size() < 2) return false;
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = s[0];
    if (letter < 'A' || letter > 'G') return false;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (s[i] == '#') {
        ++semi;
        ++i;
    } else if (s[i] == 'b') {
        --semi;
        ++i;
    }
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return false;
    const int octave = s[i] - '0';
    *midi = static_cast<float>((octave + 1) * 12 + semi);
    return true;
}

}  // namespace

std::vector<SynthNote> ParseSteps(std::string_view steps, float stepBeats, float firstBeat, float hitMidi) {
    std::vector<SynthNote> notes;
    size_t lastBegin = 0, lastEnd = 0;  // the notes that "-" extends
    int step = 0;
    size_t pos = 0;
    while (pos < steps.size()) {
        // Spaces and bar lines both separate steps.
        while (pos < steps.size() && (steps[pos] == ' ' || steps[pos] == '|')) ++pos;
        const size_t end = std::min(steps.find_first_of(" |", pos), steps.size());
        const std::string_view tok = steps.substr(pos, end - pos);
        pos = end;
        if (tok.empty()) continue;
        const float beat = firstBeat + static_cast<float>(step) * stepBeats;
        ++step;
        if (tok == "-") {
            for (size_t i = lastBegin; i < lastEnd; ++i) notes[i].beats += stepBeats;
            continue;
        }
        lastBegin = lastEnd = notes.size();
        if (tok == ".") continue;
        if (tok == "x" || tok == "X") {
            notes.push_back({beat, stepBeats, hitMidi, tok == "X" ? 1.f : 0.7f});
            lastEnd = notes.size();
            continue;
        }
        // One or more notes joined by '+', each possibly accented with '!'.
        bool ok = true;
        size_t p = 0;
        while (p <= tok.size()) {
            size_t q = std::min(tok.find('+', p), tok.size());
            std::string_view name = tok.substr(p, q - p);
            float velocity = 0.8f;
            if (!name.empty() && name.back() == '!') {
                velocity = 1.f;
                name.remove_suffix(1);
            }
            float midi = 0.f;
            if (!ParseNoteName(name, &midi)) {
                ok = false;
                break;
            }
            notes.push_back({beat, stepBeats, midi, velocity});
            p = q + 1;
        }
        if (!ok) {
            notes.resize(lastBegin);
            Log::Warn("synth: unknown step '", std::string(tok), "' taken as a rest");
        }
        lastEnd = notes.size();
    }
    return notes;
}

void SynthSong::Add(size_t track, const std::vector<SynthNote>& notes, float beatOffset) {
    if (track >= tracks.size()) return;
    for (SynthNote n : notes) {
        n.beat += beatOffset;
        tracks[track].notes.push_back(n);
    }
}

SynthBuffer RenderSong(const SynthSong& song, int sampleRate, float peakDbfs, SynthPass pass) {
    SynthBuffer out(2, sampleRate, song.seconds(), /*wrap=*/true, pass);
    // A loop is its song's length whatever its notes: nothing to measure beyond that.
    if (out.measuring()) return out;
    const double secondsPerBeat = 60.0 / static_cast<double>(song.bpm);
    // A loop repeats itself: the same hit or stab comes back dozens of times. Each distinct
    // note of a track is rendered once and mixed in wherever it recurs (a noise hit then
    // repeats exactly, as a drum machine's sample does).
    struct Rendered {
        float midi, beats, velocity;
        std::vector<float> samples;
    };
    std::vector<Rendered> cache;
    uint32_t seed = 1;
    for (const SynthTrack& track : song.tracks) {
        SynthPatch patch = track.patch;
        patch.gain *= track.gain;
        cache.clear();
        for (const SynthNote& n : track.notes) {
            const Rendered* r = nullptr;
            for (const Rendered& c : cache)
                if (c.midi == n.midi && c.beats == n.beats && c.velocity == n.velocity) r = &c;
            if (!r) {
                Rendered fresh{n.midi, n.beats, n.velocity, {}};
                const auto gate = static_cast<float>(n.beats * secondsPerBeat * track.gateFraction);
                RenderNote(patch, MidiToHz(n.midi), gate, n.velocity, sampleRate, seed++, fresh.samples);
                cache.push_back(std::move(fresh));
                r = &cache.back();
            }
            out.Add(r->samples.data(), r->samples.size(),
                    static_cast<int64_t>(std::llround(n.beat * secondsPerBeat * sampleRate)), 1.f, track.pan);
        }
    }
    out.NormalizePeak(peakDbfs);
    return out;
}

}  // namespace rr
