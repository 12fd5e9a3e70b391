#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"

#include <QMutexLocker>

#include <algorithm>

namespace FreqViewSpectrogramUpdateThreadDetail {

// Keeps the lowest pending level of two requests, as a burst of changes costs one step.
void merge(FreqViewModelInput& into, const FreqViewModelInput& from)
{
    const int level = std::min(into.getDirtyLevel(), from.getDirtyLevel());
    const bool changed = into.analysisChanged || from.analysisChanged;
    const bool reset = into.resetRequested || from.resetRequested;
    into = from;
    into.dirtyLevel = level;
    into.analysisChanged = changed;
    into.resetRequested = reset;
}

} // namespace FreqViewSpectrogramUpdateThreadDetail

using FreqViewSpectrogramUpdateThreadDetail::merge;

FreqViewSpectrogramUpdateThread::FreqViewSpectrogramUpdateThread(Owner* owner_, FreqViewModelSpectrogram* model_,
                                                                 QObject* parent)
    : QThread(parent), owner(owner_), model(model_)
{
    requestedInput.clearDirty();
}

FreqViewSpectrogramUpdateThread::~FreqViewSpectrogramUpdateThread()
{
    stop();
}

int FreqViewSpectrogramUpdateThread::requestCount() const
{
    QMutexLocker lock(&mutex);
    return requests;
}

void FreqViewSpectrogramUpdateThread::setSynchronous(bool on)
{
    QMutexLocker lock(&mutex);
    synchronous = on;
}

void FreqViewSpectrogramUpdateThread::requestUpdate(const FreqViewModelInput& input)
{
    QMutexLocker lock(&mutex);
    ++requests;
    merge(requestedInput, input);
    hasRequest = true;
    if (synchronous) {
        merge(stepInput, requestedInput);
        requestedInput.clearDirty();
        hasRequest = false;
        updateStep();
        return;
    }
    if (isRunning()) {
        wakeRequested = true;
        wakeCondition.wakeOne();
    } else {
        stopRequested = false;
        start();
    }
}

void FreqViewSpectrogramUpdateThread::stop()
{
    if (!isRunning())
        return;
    {
        QMutexLocker lock(&mutex);
        stopRequested = true;
        wakeCondition.wakeOne();
    }
    wait();
}

void FreqViewSpectrogramUpdateThread::run()
{
    QMutexLocker lock(&mutex);
    while (!stopRequested) {
        if (hasRequest) {
            merge(stepInput, requestedInput);
            requestedInput.clearDirty();
            hasRequest = false;
            lock.unlock();
            updateStep();
            lock.relock();
        }
        if (!wakeRequested && !stopRequested && !hasRequest)
            wakeCondition.wait(&mutex);
        wakeRequested = false;
    }
}

void FreqViewSpectrogramUpdateThread::updateStep()
{
    stepInput.clearDirty();
    onRangeUpdated(FrameRange(stepInput.hop * stepInput.visibleColumnRange.start,
                              stepInput.hop * stepInput.visibleColumnRange.end));
}

void FreqViewSpectrogramUpdateThread::onRangeUpdated(FrameRange frames)
{
    if (owner)
        owner->onSpectrogramUpdated(frames);
}
