#include "engine/host/Host.h"

#include "engine/core/Log.h"
#include "engine/host/JsonText.h"
#include "engine/host/NullHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rr {
namespace {
std::unique_ptr<Host>& Slot() {
    static std::unique_ptr<Host> s;
    return s;
}
}  // namespace

Host::~Host() = default;

void Host::Install(std::unique_ptr<Host> host) { Slot() = std::move(host); }

Host& Host::Current() {
    auto& s = Slot();
    if (!s) s = std::make_unique<NullHost>();
    return *s;
}

void Host::SetReceiver(GameObject* receiver) {
    ObjectHandle next(receiver);
    bool changed;
    {
        std::lock_guard lock(mutex_);
        changed = !(receiver_ == next);
        receiver_ = next;
    }
    if (changed) OnReceiverChanged(receiver ? receiver->scene() : nullptr);
}

void Host::ClearReceiver(const GameObject* receiver) {
    {
        std::lock_guard lock(mutex_);
        if (receiver_.empty() || !receiver_.Refers(receiver)) return;
        receiver_.Reset();
    }
    OnReceiverChanged(nullptr);
}

GameObject* Host::receiver() const {
    std::lock_guard lock(mutex_);
    return receiver_.Get();
}

bool Host::Deliver(std::string method, std::string arg) {
    // The texts come from outside the game: escape them before they reach a log line, so a
    // newline in a callback argument cannot forge an entry.
    ObjectHandle target;
    {
        std::lock_guard lock(mutex_);
        target = receiver_;
    }
    if (target.empty()) {
        Log::Warn("host callback ", EscapeControl(method), " dropped: nothing receives callbacks");
        return false;
    }
    // Only the handle travels: it is resolved on the main thread, when the callback runs.
    Scene::PostToMainThread([target, method = std::move(method), arg = std::move(arg)]() {
        GameObject* obj = target.Get();
        if (!obj || !obj->activeInHierarchy()) {
            Log::Warn("host callback ", EscapeControl(method), " dropped: its receiver is gone or inactive");
            return;
        }
        MessageArg message;
        message.stringValue = arg;
        if (!obj->SendMessage(method, message))
            Log::Warn("host callback ", EscapeControl(method), " dropped: ", obj->name(), " has no such handler");
    });
    return true;
}

}  // namespace rr
