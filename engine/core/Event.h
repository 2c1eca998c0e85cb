#pragma once
// A typed multicast callback: handlers run in the order they were added, synchronously, on the
// caller's thread (the match's events all run on the main thread).
//
// A handler may add or remove handlers while the event runs: one added runs from the next
// Invoke on, one removed does not run again, not even later in the same Invoke. A handler that
// captures a component must be removed when that component goes (keep the id Add returns), or
// capture a Handle and check it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rr {

template <typename... Args> class Event {
public:
    using Id = uint64_t;

    Id Add(std::function<void(Args...)> fn) {
        if (!fn) return 0;
        // While running, new handlers wait aside: the running one must not move under itself.
        (depth_ > 0 ? pending_ : handlers_).push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void Remove(Id id) {
        for (auto* list : {&handlers_, &pending_})
            for (auto& h : *list)
                if (h.id == id) h.id = 0;  // erased after the running Invoke, if any
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto* list : {&handlers_, &pending_})
            for (auto& h : *list) h.id = 0;
        if (depth_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto* list : {&handlers_, &pending_})
            for (const auto& h : *list) n += h.id != 0;
        return n;
    }
    bool empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        // No copy of the handlers (this runs every frame for every player): nothing moves the
        // list while it runs, since Add waits aside and Remove only marks.
        ++depth_;
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].id != 0) handlers_[i].fn(args...);
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Handler {
        Id id;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        for (auto& h : pending_) handlers_.push_back(std::move(h));
        pending_.clear();
        std::erase_if(handlers_, [](const Handler& h) { return h.id == 0; });
    }
    std::vector<Handler> handlers_, pending_;
    Id nextId_ = 1;
    int depth_ = 0;
};

}  // namespace rr
