#pragma once
// Resumable routines on C++20 coroutines. A component starts one with StartRoutine; the scene
// resumes it once per frame when what it waits on is ready:
//   co_await NextFrame();        the next frame
//   co_await Seconds(0.5f);              half a second of game time
//   co_await Seconds(1.f, Clock::Real);  one second of real time (slow motion does not stretch it)
//   co_await WaitUntil(pred);    the first frame on which pred() holds
//   co_await OtherRoutine();     runs another routine to its end first
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace rr {

class Component;

namespace detail {
enum class WaitKind : uint8_t { None, NextFrame, Clocked, Until };
struct RoutineEntry;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        // Frames come from a pool of blocks kept for reuse (routines start in open play: a shot,
        // a flight, an animation's wait). The blocks are never handed back to the system: the
        // pool holds as many as ever ran at once.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine from another runs it as a child.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace detail {
struct RoutineEntry {
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, whose wait is pending
    WaitKind kind = WaitKind::None;
    Clock clock = Clock::Game;
    double until = 0.0;  // on `clock`
    int frameSet = 0;
    std::function<bool()> predicate;
    uint64_t id = 0;
    bool running = false;
    bool stopRequested = false;
};
void SetWait(Routine::Handle h, WaitKind kind, double until, std::function<bool()> pred = {},
             Clock clock = Clock::Game);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Game time unless told otherwise.
struct Seconds {
    float seconds;
    Clock clock;
    explicit Seconds(float s, Clock c = Clock::Game) : seconds(s), clock(c) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, detail::WaitKind::Until, 0.0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

}  // namespace rr
