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

void Host::SetReceiver(Scene* scene, std::string objectName) {
    bool changed;
    {
        std::lock_guard lock(mutex_);
        changed = scene_ != scene;
        scene_ = scene;
        receiver_ = std::move(objectName);
    }
    if (changed) OnReceiverChanged(scene);
}

void Host::ClearReceiver(const Scene* scene) {
    {
        std::lock_guard lock(mutex_);
        if (!scene_ || scene_ != scene) return;
        scene_ = nullptr;
        receiver_.clear();
    }
    OnReceiverChanged(nullptr);
}

Scene* Host::receiverScene() const {
    std::lock_guard lock(mutex_);
    return scene_;
}

bool Host::Deliver(std::string method, std::string arg) {
    // The texts come from outside the game: escape them before they reach a log line, so a
    // newline in a callback argument cannot forge an entry.
    std::lock_guard lock(mutex_);
    if (!scene_) {
        Log::Warn("host callback ", EscapeControl(method), " dropped: nothing receives callbacks");
        return false;
    }
    // Posting under the lock: ClearReceiver (main thread) cannot return, and so the scene cannot
    // be destroyed, while this thread still holds its pointer.
    Scene* scene = scene_;
    scene->Post([scene, receiver = receiver_, method = std::move(method), arg = std::move(arg)]() {
        GameObject* obj = scene->Find(receiver);
        if (!obj) {
            Log::Warn("host callback ", EscapeControl(method), " dropped: no active object named ", receiver);
            return;
        }
        MessageArg message;
        message.stringValue = arg;
        if (!obj->SendMessage(method, message))
            Log::Warn("host callback ", EscapeControl(method), " dropped: ", receiver,
                      " has no such handler");
    });
    return true;
}

}  // namespace rr
