#pragma once
// The seam to the host that runs the game (on a phone, the activity around it): the game calls
// host methods by name with plain arguments, and the host answers asynchronous requests with
// named callbacks carrying one text.
//
// Calls and queries are made on the main thread. Callbacks may arrive on any thread (a phone's
// host calls from its own); Deliver posts them to the main thread, so they always run at the
// start of the next frame, as SendMessage(method, {stringValue = arg}) on the object that the
// game named as the receiver. The receiver is held by handle and looked up only when the
// callback runs: one destroyed in between (with its scene, or alone) just drops the callback
// with a warning, it is never touched.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/HostArg.h"
#include "engine/scene/Handle.h"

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
    // Main thread. Callbacks go to `receiver` while it is there and active.
    void SetReceiver(GameObject* receiver);
    // Clears the receiver when it is `receiver` (a stale component must not clear a newer one).
    void ClearReceiver(const GameObject* receiver);
    // Main thread: the receiver, or nothing (none set, or it went).
    GameObject* receiver() const;

    // Any thread. False, and the callback dropped with a warning, when there is no receiver.
    bool Deliver(std::string method, std::string arg);

    // --- the game's host -----------------------------------------------------------------------
    // Main thread, before the game starts (or in a test's set-up). Nothing installed, or nullptr:
    // a host that is not there (NullHost).
    static void Install(std::unique_ptr<Host> host);
    static Host& Current();

protected:
    Host() = default;
    // Main thread, after the receiver changed: the new receiver's scene (nullptr when cleared).
    virtual void OnReceiverChanged(Scene* /*scene*/) {}

private:
    mutable std::mutex mutex_;  // guards the handle against a host thread's Deliver
    ObjectHandle receiver_;
};

}  // namespace rr
