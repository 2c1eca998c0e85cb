#include "engine/scene/Routine.h"

#include "engine/core/Time.h"

namespace rr {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // Hand the wait back to the routine that awaited us and continue it at once.
        auto parent = Routine::Handle::from_address(p.parent.address());
        if (p.entry) p.entry->leaf = parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& cp = h_.promise();
    cp.entry = parent.promise().entry;
    cp.parent = parent;
    if (cp.entry) cp.entry->leaf = h_;
    return h_;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double until, std::function<bool()> pred, Clock clock) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    e->leaf = h;
    e->kind = kind;
    e->clock = clock;
    e->until = until;
    e->frameSet = Time::frameCount;
    e->predicate = std::move(pred);
}
}  // namespace detail

void Seconds::await_suspend(Routine::Handle h) const {
    detail::SetWait(h, detail::WaitKind::Clocked, Time::Now(clock) + seconds, {}, clock);
}

}  // namespace rr
