#include "Engine/analysis/AnalysisWakeLoop.h"

#include <QMutexLocker>
#include <QThread>

void AnalysisWakeLoop::wakeOrStart(QThread& thread, int priority)
{
    if (thread.isRunning()) {
        wakeRequested = true;
        wakeCondition.wakeOne();
    } else {
        // A thread that just ended by itself has to be joined before it can start again.
        thread.wait();
        stopRequested = false;
        wakeRequested = false;
        thread.start(static_cast<QThread::Priority>(priority));
    }
}

void AnalysisWakeLoop::stop(QThread& thread)
{
    if (!thread.isRunning())
        return;
    {
        QMutexLocker locker(&mutex);
        stopRequested = true;
        wakeCondition.wakeOne();
    }
    thread.wait();
}

bool AnalysisWakeLoop::isStopRequested()
{
    QMutexLocker locker(&mutex);
    return stopRequested;
}

bool AnalysisWakeLoop::waitForWork()
{
    QMutexLocker locker(&mutex);
    if (!wakeRequested && !stopRequested)
        wakeCondition.wait(&mutex);
    wakeRequested = false;
    return !stopRequested;
}
