#pragma once
// The backend without a device (headless runs, tests, a machine with no sound card). It plays
// nothing but keeps time like a device would: a voice plays for its clip's length (for ever
// when looping) on the frame clock's real time, `Time::realtimeSinceStartup`, so a run with a
// fixed frame time sees exactly the same sounds start and end every time. Pausing freezes
// that clock for the voices.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace rr {

class SilentBackend final : public AudioBackend {
public:
    SilentBackend();
    [[nodiscard]] bool Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop,
                             float gain) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    void SetGain(VoiceId /*id*/, float /*gain*/) override {}
    void StopAll() override { voices_.clear(); }
    void SetPaused(bool paused) override;
    void SetMasterGain(float /*gain*/) override {}
    const char* name() const override { return "silent"; }

private:
    struct Voice {
        VoiceId id;
        double length;     // seconds
        double startedAt;  // on Now()'s clock
        bool loop;
    };
    double Now() const;
    bool Sounding(const Voice& v) const;
    std::vector<Voice> voices_;
    bool paused_ = false;
    double pausedAt_ = 0.0;
    double pausedTotal_ = 0.0;
};

}  // namespace rr
