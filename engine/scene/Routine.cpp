#include "engine/scene/Routine.h"

#include <mutex>

#include "engine/core/Time.h"

namespace rr {

namespace {
// Frames by size in steps of 64 bytes up to 2 KB; larger ones go to the heap each time. A freed
// block holds the link to the next free one of its size. One lock: routines may be made on more
// than one thread (a test's scenes), and a frame may end on another thread than it began on.
constexpr std::size_t kFrameStep = 64, kFrameSizes = 32;
struct FreeFrame {
    FreeFrame* next;
};
struct FramePool {
    std::mutex lock;
    FreeFrame* free[kFrameSizes] = {};
};
FramePool& Frames() {
    static FramePool* pool = new FramePool();  // never freed: frames may end after static teardown
    return *pool;
}
std::size_t FrameSize(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t steps = FrameSize(size);
    if (steps == 0 || steps > kFrameSizes) return ::operator new(size);
    FramePool& pool = Frames();
    {
        std::lock_guard guard(pool.lock);
        if (FreeFrame* f = pool.free[steps - 1]) {
            pool.free[steps - 1] = f->next;
            return f;
        }
    }
    const std::size_t bytes = steps * kFrameStep;
    return ::operator new(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t steps = FrameSize(size);
    if (steps == 0 || steps > kFrameSizes) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = Frames();
    std::lock_guard guard(pool.lock);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = pool.free[steps - 1];
    pool.free[steps - 1] = f;
}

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
