/*
 * Answers whether a voice would still be sounding by comparing a pausable clock with the clip's
 * length. An ended voice can stay listed until a later Start sweeps it out, so being listed does
 * not mean playing.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace rr {

SilentBackend::SilentBackend() { voices_.reserve(64); }

// Paused at 10 s and resumed at 13 s, it reads 11 at real time 14.
double SilentBackend::Now() const {
    return (paused_ ? pausedAt_ : Time::realtimeSinceStartup) - pausedTotal_;
}

bool SilentBackend::Sounding(const Voice& v) const { return v.loop || Now() - v.startedAt < v.length; }

bool SilentBackend::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop,
                          float /*gain*/) {
    // A looping voice without frames would otherwise count as playing for ever.
    if (!clip || clip->frames() == 0) return false;
    // Drop the voices that have ended, so the list stays as short as what is sounding.
    std::erase_if(voices_, [this](const Voice& v) { return !Sounding(v); });
    voices_.push_back({id, clip->length(), Now(), loop});
    return true;
}

void SilentBackend::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool SilentBackend::IsPlaying(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return Sounding(v);
    return false;
}

void SilentBackend::SetPaused(bool paused) {
    // Pausing twice would move pausedAt_ and lose paused time.
    if (paused == paused_) return;
    if (paused) {
        pausedAt_ = Time::realtimeSinceStartup;
    } else {
        pausedTotal_ += Time::realtimeSinceStartup - pausedAt_;
    }
    paused_ = paused;
}

}  // namespace rr
