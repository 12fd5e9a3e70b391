#include "Engine/analysis/FreqViewSpectrumUpdateThread.h"

#include "Engine/analysis/FreqViewModelSpectrum.h"

#include <mutex>

FreqViewSpectrumUpdateThread::FreqViewSpectrumUpdateThread(Owner* owner_, FreqViewModelSpectrum* model_,
                                                           QObject* parent)
    : QThread(parent), owner(owner_), model(model_)
{
}

FreqViewSpectrumUpdateThread::~FreqViewSpectrumUpdateThread()
{
    stop();
}

void FreqViewSpectrumUpdateThread::computeAndReport(int frame, int count, bool averaged)
{
    model->compute(frame, count, averaged);
    if (model->getPrimaryState().getHasResult())
        model->publish();
    if (owner)
        owner->onSpectrumUpdated();
}

void FreqViewSpectrumUpdateThread::requestSpectrum(int frame, int count, bool averaged, bool force)
{
    std::lock_guard<std::mutex> locker(loop.mutex);
    if (!force && frame == requestedFrame) {
        const SpectrumResult& current = model->currentResult();
        const bool usable = !current.values.empty() && current.minLevel != current.maxLevel
            && !current.frameRange.isEmpty();
        if (usable)
            return;
    }
    requestedFrame = frame;
    requestedCount = count;
    requestedAveraged = averaged;
    if (synchronous) {
        computeAndReport(frame, count, averaged);
        return;
    }
    loop.wakeOrStart(*this, QThread::NormalPriority);
}

void FreqViewSpectrumUpdateThread::stop()
{
    loop.stop(*this);
    std::lock_guard<std::mutex> locker(loop.mutex);
    requestedFrame = -1;
}

void FreqViewSpectrumUpdateThread::run()
{
    work();
    loop.threadEnded();
}

void FreqViewSpectrumUpdateThread::work()
{
    if (loop.isStopRequested())
        return;
    do {
        int frame = 0;
        int count = 0;
        bool averaged = false;
        {
            std::lock_guard<std::mutex> locker(loop.mutex);
            if (loop.stopRequested)
                return;
            frame = requestedFrame;
            count = requestedCount;
            averaged = requestedAveraged;
        }
        if (model->getRowMap().getRows() == 0)
            return;
        computeAndReport(frame, count, averaged);
    } while (loop.waitForWork());
}
