#include "platform/BackgroundThreadPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

void lowerCurrentThreadPriority()
{
#if defined(__linux__)
    // On Linux the nice value belongs to each thread: 0 names the calling one.
    constexpr int backgroundNice = 10;
    if (getpriority(PRIO_PROCESS, 0) < backgroundNice)
        setpriority(PRIO_PROCESS, 0, backgroundNice);
#endif
}
