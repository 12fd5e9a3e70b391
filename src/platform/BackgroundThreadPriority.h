#pragma once
// Lowers the scheduling weight of the calling thread, for long work done in the background while
// the window must keep answering (loading or hashing a large file). Threads of one process share
// the CPU time the system gives the process's group; on a busy machine a background thread at the
// normal weight takes half of it and leaves the GUI thread waiting for its turn for tens of
// milliseconds at a time.
//
// Threads: any; affects only the calling thread, and only for as long as it runs (a pool thread
// keeps the lower weight for later tasks of that pool).

/// Gives the calling thread the nice value 10 (about a tenth of the weight of a normal thread).
/// Does nothing where the system has no per-thread priority or refuses the change.
void lowerCurrentThreadPriority();
