#pragma once
// Heap allocations counted by the benchmark binary's own operator new.
#include <atomic>
#include <cstddef>

namespace rr::bench {
extern std::atomic<size_t> g_allocations;
inline size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace rr::bench
