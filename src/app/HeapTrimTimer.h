#pragma once
// Hands the heap's free memory back to the system every few seconds while the program runs. The
// start-up (settings, icon strips, the GPU window's pipelines) and every closed document leave
// tens of MB free inside the allocator's arenas, which it would keep resident for the rest of the
// run; a check costs a walk over the free lists, a release one pass of madvise.
//
// Threads: main thread; the timer is a child of `owner`.
class QObject;

void startHeapTrimTimer(QObject* owner);
