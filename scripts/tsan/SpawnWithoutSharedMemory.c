// Preloaded into the test programs of the ThreadSanitizer runs (scripts/tsan.sh) only.
//
// Qt's QProcess starts a child with clone(CLONE_VM | CLONE_VFORK): until it executes the new
// program, the child runs in its parent's memory. ThreadSanitizer's interceptors that the child
// passes through on its way (closing and duplicating descriptors, signal set-up) then change the
// parent's own sanitizer state, and from that moment the parent's reports are wrong: ordering
// that the parent's locks give is lost (every field guarded by a lock looks raced), or the tool
// believes the parent forked while threaded and stops it when it next starts a thread. Without
// CLONE_VM the child works on a copy, as after fork(); CLONE_VFORK still holds the parent until the
// child has executed the program or ended, so QProcess sees the same order of events.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <sys/types.h>

typedef int (*CloneFunction)(int (*)(void*), void*, int, void*, ...);

int clone(int (*function)(void*), void* stack, int flags, void* argument, ...)
{
    static CloneFunction next;
    if (!next)
        next = (CloneFunction)dlsym(RTLD_NEXT, "clone");
    va_list rest;
    va_start(rest, argument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    if ((flags & CLONE_VFORK) && (flags & CLONE_VM) && !(flags & CLONE_THREAD))
        flags &= ~CLONE_VM;
    return next(function, stack, flags, argument, parentTid, tls, childTid);
}
