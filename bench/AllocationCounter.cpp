// Replaces glibc's allocation entry points in the benchmark executable with counting forwarders.
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace AllocationCounterDetail {
std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};
// The calling thread's share; a plain integer, so reading it never allocates.
thread_local int64_t threadAllocations = 0;

inline void note()
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
    }
}
} // namespace AllocationCounterDetail

extern "C" {
void* malloc(size_t size)
{
    AllocationCounterDetail::note();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    AllocationCounterDetail::note();
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size)
{
    AllocationCounterDetail::note();
    return __libc_realloc(block, size);
}
void* memalign(size_t alignment, size_t size)
{
    AllocationCounterDetail::note();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size)
{
    AllocationCounterDetail::note();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size)
{
    AllocationCounterDetail::note();
    void* block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}
}

namespace AllocationCounter {
void start()
{
    AllocationCounterDetail::allocations = 0;
    AllocationCounterDetail::threadAllocations = 0;
    AllocationCounterDetail::counting = true;
}

int64_t stop()
{
    AllocationCounterDetail::counting = false;
    return AllocationCounterDetail::allocations.load();
}

int64_t ofThisThread()
{
    return AllocationCounterDetail::threadAllocations;
}
} // namespace AllocationCounter
