#include "game/ui/dialogs/VideoReward.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/platform/Platform.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

void VideoReward::Play(UIDialog* dialog, std::function<void()> done) {
    if (!dialog) return;
    waiting_ = true;
    const uint32_t ticket = ++ticket_;
    Handle<UIDialog> owner = dialog;
    // `this` lives inside the dialog: it is touched only once the handle says the dialog is there.
    Platform::ShowVideoAds([this, owner, ticket, done = std::move(done)] {
        UIDialog* d = owner.Get();
        if (!d) {
            Log::Info("a video reward came after its dialog had gone: dropped");
            return;
        }
        if (!waiting_ || ticket != ticket_) return;
        waiting_ = false;
        if (!d->IsOpen()) {
            Log::Info("a video reward came while '", d->gameObject()->name(), "' was closing: dropped");
            return;
        }
        done();
    });
}

}  // namespace rr
