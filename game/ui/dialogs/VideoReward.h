#pragma once
// A rewarded video asked for by a dialog, and the guard round its reward.
//
// The host answers when the video closes: on a later frame, perhaps never (a host that loses the
// report), perhaps twice (a host that repeats itself), and perhaps after the player has closed
// the dialog. The reward must be paid once, and only to a dialog still open: the callback holds
// the dialog by handle, carries the ticket of its request, and runs `done` only while that
// request is the one waiting. A callback for a dialog that has gone (or is closing) is dropped
// with a line in the log; nothing is paid and nothing is touched.
#include <cstdint>
#include <functional>

namespace rr {

class UIDialog;

class VideoReward {
public:
    // Asks the host for a video. The caller has checked Platform::IsVideoAdsReady and logged its
    // "show". `done` runs at most once, on the frame the host reports the video watched.
    void Play(UIDialog* dialog, std::function<void()> done);
    // A video was asked for and its answer has not come: the ad button must not ask again (a
    // second request would replace the first's callback, and a busy host answers "not ready").
    bool waiting() const { return waiting_; }

private:
    uint32_t ticket_ = 0;
    bool waiting_ = false;
};

}  // namespace rr
