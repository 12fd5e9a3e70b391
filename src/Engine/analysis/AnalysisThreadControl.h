#pragma once
// AnalysisThreadControl: the request, wake and stop plumbing the analysis update threads share
// (the spectrogram thread and the spectrum thread): one mutex guarding the request members of its
// thread, one wait condition the thread sleeps on, and the wake and stop flags.
//
// Protocol: a request, under the mutex, wakes the running thread (wakeRequested) or starts it when
// it is not running (stopRequested cleared first, normal priority). stop sets stopRequested under
// the mutex, wakes the thread and waits for it to end (no time-out); a thread that never ran
// returns at once. A stopped thread restarts on the next request.
//
// Threads: wakeOrStart is called with the mutex held (by the requester), waitForWake with it held
// (by the worker); stop without it (it takes the mutex itself, then waits outside it). The flags
// are touched only under the mutex.

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QtCore/qtsan_impl.h>

class AnalysisThreadControl
{
public:
    /// Caller holds mutex. Wakes `thread` when it runs, else starts it.
    void wakeOrStart(QThread& thread)
    {
        if (thread.isRunning()) {
            wakeRequested = true;
            wakeCondition.wakeOne();
        } else {
            // A run that ended on its own is over (what it did happens before the restart).
            QtTsan::futexAcquire(this);
            stopRequested = false;
            thread.start(QThread::NormalPriority);
        }
    }

    /// Called by the worker as its run ends, on every path.
    void runEnds() { QtTsan::futexRelease(this); }

    /// Caller holds mutex (as the worker thread). Sleeps until woken; the mutex is released
    /// meanwhile and held again on return.
    void waitForWake()
    {
        // QWaitCondition releases and retakes the mutex inside the Qt library, out of
        // ThreadSanitizer's sight, while Qt's inline mutex code is annotated: tell it about both.
        // (The QtTsan calls here and below are no-ops in other builds; QThread::wait, also inside
        // the library, is made visible by runEnds and the acquire after it.)
        QtTsan::mutexPreUnlock(&mutex, 0u);
        QtTsan::mutexPostUnlock(&mutex, 0u);
        wakeCondition.wait(&mutex);
        QtTsan::mutexPreLock(&mutex, 0u);
        QtTsan::mutexPostLock(&mutex, 0u, 0);
    }

    /// Caller does not hold mutex. Ends `thread` and waits for it.
    void stop(QThread& thread)
    {
        if (!thread.isRunning())
            return;
        {
            QMutexLocker locker(&mutex);
            stopRequested = true;
            wakeCondition.wakeOne();
        }
        thread.wait();
        QtTsan::futexAcquire(this);
    }

    QMutex mutex;
    QWaitCondition wakeCondition;
    bool wakeRequested = false;
    bool stopRequested = false;
};
