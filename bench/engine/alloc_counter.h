#pragma once
// The number of heap allocations made so far by this program (operator new is replaced).

#include <atomic>

namespace zorvik::bench {
extern std::atomic<long long> g_allocations;
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace zorvik::bench
