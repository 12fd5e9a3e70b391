#pragma once
// AllocationCounter: counts heap allocations (malloc, calloc, realloc, the aligned forms and so
// every operator new) made anywhere in the benchmark process while counting is on. The allocation
// functions are replaced in this executable (AllocationCounter.cpp) and forward to glibc's.

#include <cstdint>

namespace AllocationCounter {
/// Starts counting from 0.
void start();
/// Stops counting; answers the allocations made since start.
int64_t stop();
/// Of those, the ones the thread that called start made (asked on that thread, after stop).
int64_t ofThisThread();
} // namespace AllocationCounter
