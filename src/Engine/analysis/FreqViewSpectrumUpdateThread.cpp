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

void FreqViewSpectrumUpdateThread::setSynchronous(bool on)
{
    std::lock_guard<std::mutex> locker(loop.mutex);
    synchronous = on;
}

bool FreqViewSpectrumUpdateThread::isSynchronous() const
{
    std::lock_guard<std::mutex> locker(loop.mutex);
    return synchronous;
}

int FreqViewSpectrumUpdateThread::requestCount() const
{
    std::lock_guard<std::mutex> locker(loop.mutex);
    return requests;
}

bool FreqViewSpectrumUpdateThread::isIdle() const
{
    std::lock_guard<std::mutex> locker(loop.mutex);
    return answeredRequests == requests;
}

FreqViewSpectrumUpdateThread::Request FreqViewSpectrumUpdateThread::lastRequest() const
{
    std::lock_guard<std::mutex> locker(loop.mutex);
    return requested;
}

void FreqViewSpectrumUpdateThread::computeAndReport(int frame, int count, bool averaged)
{
    if (model) {
        model->compute(frame, count, averaged);
        if (model->getPrimaryState().getHasResult())
            model->publish();
    }
    if (owner)
        owner->onSpectrumUpdated();
}

void FreqViewSpectrumUpdateThread::requestSpectrum(int frame, int count, bool averaged, bool force)
{
    std::lock_guard<std::mutex> locker(loop.mutex);
    if (!force && frame == requested.frame) {
        // Without a model there is no spectrum that could have come out unusable.
        bool usable = true;
        if (model) {
            const SpectrumResult& current = model->currentResult();
            usable = !current.values.empty() && current.minLevel != current.maxLevel
                && !current.frameRange.isEmpty();
        }
        if (usable)
            return;
    }
    requested = Request{frame, count, averaged, force};
    ++requests;
    if (synchronous) {
        computeAndReport(frame, count, averaged);
        answeredRequests = requests;
        return;
    }
    loop.wakeOrStart(*this, QThread::NormalPriority);
}

void FreqViewSpectrumUpdateThread::stop()
{
    loop.stop(*this);
    std::lock_guard<std::mutex> locker(loop.mutex);
    requested.frame = -1;
    // Whoever stops the thread asks again for what it still wants shown.
    answeredRequests = requests;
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
        Request request;
        int taken = 0;
        {
            std::lock_guard<std::mutex> locker(loop.mutex);
            if (loop.stopRequested)
                return;
            request = requested;
            taken = requests;
        }
        // A pane without rows has nothing to show: the requests so far are done with.
        const bool rows = !model || model->getRowMap().getRows() != 0;
        if (rows)
            computeAndReport(request.frame, request.count, request.averaged);
        {
            std::lock_guard<std::mutex> locker(loop.mutex);
            answeredRequests = taken;
        }
        if (!rows)
            return;
    } while (loop.waitForWork());
}
