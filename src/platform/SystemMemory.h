#pragma once
// Installed physical memory, and handing the heap's free memory back to the system. Thread
// contract: any thread may call.

#include <cstddef>
#include <cstdint>

namespace SystemMemory {

// Installed memory in bytes (pages times page size); 0 when the system does not report it.
uint64_t installedBytes();

// Bytes the allocator holds free in all its arenas (kept for reuse, still resident where they
// were touched); 0 where the C library does not tell.
std::size_t freeHeapBytes();

// When more than `slackBytes` lie free in the heap, gives the free pages back to the system and
// answers true. Takes each arena's lock for a moment: not for a real-time thread.
bool releaseFreeHeap(std::size_t slackBytes);

} // namespace SystemMemory
