#include "platform/SystemMemory.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace SystemMemory {

uint64_t installedBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return uint64_t(pages) * uint64_t(pageSize);
}

std::size_t freeHeapBytes()
{
#if defined(__GLIBC__)
    // Summed over every arena; the free chunks of the fast bins count too.
    const struct mallinfo2 info = ::mallinfo2();
    return info.fordblks;
#else
    return 0;
#endif
}

bool releaseFreeHeap(std::size_t slackBytes)
{
#if defined(__GLIBC__)
    if (freeHeapBytes() <= slackBytes)
        return false;
    // glibc gives back only the top of an arena by itself; malloc_trim also returns the whole
    // free pages inside every arena.
    ::malloc_trim(0);
    return true;
#else
    (void)slackBytes;
    return false;
#endif
}

} // namespace SystemMemory
