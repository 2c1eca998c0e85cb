#pragma once
// A recorded run: the seed it was started with and, frame by frame, the frame's time and the
// input events the frame took. Played back into a game started with the same seed, it gives the
// same run to the last bit (the game draws all its randomness from the seed, and headless frames
// advance by the recorded times). Players send one with a bug report; a test can be made of one.
//
// The file is small and versioned: a magic word, a version, the seed, the frames, and a
// checksum over all of it. Loading refuses, with a message saying why, anything that is not a
// complete recording of a version this build reads (a damaged, cut or foreign file); it never
// returns a partial one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace rr {

struct InputRecording {
    static constexpr uint32_t kVersion = 1;
    // Far beyond any real run; a file claiming more is damaged, not big.
    static constexpr uint32_t kMaxFrames = 50'000'000;
    static constexpr uint32_t kMaxEventsPerFrame = 1024;

    struct Frame {
        float dt = 0.f;
        std::vector<InputEvent> events;
    };
    uint64_t seed = 0;
    std::vector<Frame> frames;

    // False with a message when the file cannot be written.
    [[nodiscard]] bool Save(const std::string& path, std::string* error) const;
    struct LoadResult {
        bool ok = false;
        std::string error;
    };
    [[nodiscard]] static LoadResult Load(const std::string& path, InputRecording* out);
};

// Passes another source's events through and keeps them, frame by frame. Call BeginFrame with
// the frame's time before the frame polls.
class RecordingSource final : public InputSource {
public:
    RecordingSource(InputSource* inner, uint64_t seed) : inner_(inner) { recording_.seed = seed; }
    void BeginFrame(float dt) { recording_.frames.push_back({dt, {}}); }
    void Poll(std::vector<InputEvent>& out) override;
    const InputRecording& recording() const { return recording_; }

private:
    InputSource* inner_;
    InputRecording recording_;
};

// Gives back a recording's events: frame i's on the i-th poll. Past the end it gives nothing.
class ReplaySource final : public InputSource {
public:
    explicit ReplaySource(const InputRecording* recording) : recording_(recording) {}
    void Poll(std::vector<InputEvent>& out) override;
    // The time of the frame about to run, or a negative number past the end.
    float NextFrameTime() const;
    bool done() const { return next_ >= recording_->frames.size(); }

private:
    const InputRecording* recording_;
    size_t next_ = 0;
};

}  // namespace rr
