#include "Engine/analysis/AnalysisWakeLoop.h"

#include <QThread>

void AnalysisWakeLoop::wakeOrStart(QThread& thread, int priority)
{
    if (thread.isRunning()) {
        wakeRequested = true;
        wakeCondition.notify_one();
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
    if (thread.isRunning()) {
        {
            std::lock_guard<std::mutex> locker(mutex);
            stopRequested = true;
            wakeCondition.notify_one();
        }
        thread.wait();
    }
    std::lock_guard<std::mutex> locker(mutex);
}

void AnalysisWakeLoop::threadEnded()
{
    std::lock_guard<std::mutex> locker(mutex);
}

bool AnalysisWakeLoop::isStopRequested()
{
    std::lock_guard<std::mutex> locker(mutex);
    return stopRequested;
}

bool AnalysisWakeLoop::waitForWork()
{
    std::unique_lock<std::mutex> locker(mutex);
    // One wait, as a wake that arrives during the computation must not be lost: the flags say
    // whether anything came.
    if (!wakeRequested && !stopRequested)
        wakeCondition.wait(locker);
    wakeRequested = false;
    return !stopRequested;
}
