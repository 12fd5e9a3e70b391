#pragma once
// AnalysisWakeLoop: the request, wake and stop protocol of an analysis update thread (a QThread
// that computes whenever it is asked and sleeps in between).
//
// The requester stores its request under `mutex` and calls wakeOrStart (still under the mutex):
// a running thread is woken, a stopped one is started (which clears the stop request first). The
// thread's run() takes its request under the mutex, computes without it, then calls waitForWork,
// which sleeps until a wake or a stop arrives. stop() asks the thread to end and waits for it; a
// stopped thread starts again with the next request.
//
// Threads: `mutex` guards wakeRequested, stopRequested and the owner's request members. stop()
// must not be called from the thread itself nor with `mutex` held. The standard mutex and
// condition variable (rather than Qt's) let ThreadSanitizer follow every hand-over.

#include <condition_variable>
#include <mutex>

class QThread;

class AnalysisWakeLoop
{
public:
    /// With `mutex` held: wakes the running thread, or starts it (stopRequested cleared first).
    void wakeOrStart(QThread& thread, int priority);
    /// Asks the running thread to end and waits until it has (nothing to ask when it is not
    /// running); afterwards everything the thread did is visible to the caller.
    void stop(QThread& thread);
    /// The thread's last call before run() returns (however it returns): it passes the mutex once,
    /// so that whoever takes the mutex after the thread ended sees all the thread did (QThread's
    /// own end is invisible to ThreadSanitizer).
    void threadEnded();
    /// Stop requested? (takes the mutex)
    bool isStopRequested();
    /// Called by the thread after each pass, without `mutex`: sleeps until woken or stopped.
    /// Returns false when the thread should end.
    bool waitForWork();

    std::mutex mutex;
    std::condition_variable wakeCondition;
    bool wakeRequested = false;
    bool stopRequested = false;
};
