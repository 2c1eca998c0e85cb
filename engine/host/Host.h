#pragma once
// The seam to the host that runs the game (on a phone, the activity around it): the game calls
// host methods by name with plain arguments, and the host answers asynchronous requests with
// named callbacks carrying one text.
//
// Calls and queries are made on the main thread. Callbacks may arrive on any thread (a phone's
// host calls from its own); Deliver posts them to the receiving scene, so they always run on the
// main thread at the start of the next frame, as SendMessage(method, {stringValue = arg}) on the
// object that the game named as the receiver.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/HostArg.h"

namespace rr {

class Scene;

class Host {
public:
    using Args = std::initializer_list<HostArg>;

    virtual ~Host();

    // False for a build without a host: callers skip their calls and use their own answers.
    virtual bool Present() const = 0;
    virtual void Call(std::string_view method, Args args = {}) = 0;
    // Nothing when the host has no answer: no host, or a method it does not know.
    virtual std::optional<int64_t> QueryInt(std::string_view method, Args args = {}) = 0;
    virtual std::optional<std::string> QueryString(std::string_view method, Args args = {}) = 0;

    // --- callbacks, host to game ---------------------------------------------------------------
    // Main thread. Callbacks go to the active object named `objectName` in `scene`. The receiver
    // must be cleared before the scene is destroyed (the receiving component does it as it goes).
    void SetReceiver(Scene* scene, std::string objectName);
    // Clears the receiver when it is in `scene` (a stale component must not clear a newer one).
    void ClearReceiver(const Scene* scene);
    Scene* receiverScene() const;

    // Any thread. False, and the callback dropped with a warning, when there is no receiver.
    bool Deliver(std::string method, std::string arg);

    // --- the game's host -----------------------------------------------------------------------
    // Main thread, before the game starts (or in a test's set-up). Nothing installed, or nullptr:
    // a host that is not there (NullHost).
    static void Install(std::unique_ptr<Host> host);
    static Host& Current();

protected:
    Host() = default;
    // Main thread, after the receiver scene changed (nullptr when cleared).
    virtual void OnReceiverChanged(Scene* /*scene*/) {}

private:
    mutable std::mutex mutex_;  // guards the receiver against a host thread's Deliver
    Scene* scene_ = nullptr;
    std::string receiver_;
};

}  // namespace rr
