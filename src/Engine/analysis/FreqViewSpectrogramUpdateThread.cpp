#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"

#include "Engine/analysis/Analyzer.h"
#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"

#include <mutex>

namespace FreqViewSpectrogramUpdateThreadImpl {

// Continued steps in a row while the painter has not taken the last columns; each is followed by a
// 1 ms pause, so a view nobody draws does not keep a core busy.
constexpr int maxContinuedSteps = 101;

} // namespace FreqViewSpectrogramUpdateThreadImpl

FreqViewSpectrogramUpdateThread::FreqViewSpectrogramUpdateThread(Owner* owner_, FreqViewModelSpectrogram* model_,
                                                                 QObject* parent)
    : QThread(parent), owner(owner_), model(model_)
{
}

FreqViewSpectrogramUpdateThread::~FreqViewSpectrogramUpdateThread()
{
    stop();
}

void FreqViewSpectrogramUpdateThread::setAxisSource(const LinLogConverter* source)
{
    QMutexLocker locker(&control.mutex);
    axisSource = source;
}

const LinLogConverter* FreqViewSpectrogramUpdateThread::getAxisSource()
{
    QMutexLocker locker(&control.mutex);
    return axisSource;
}

int FreqViewSpectrogramUpdateThread::requestCount()
{
    QMutexLocker locker(&control.mutex);
    return requests;
}

void FreqViewSpectrogramUpdateThread::setSynchronous(bool on)
{
    QMutexLocker locker(&control.mutex);
    synchronous = on;
}

bool FreqViewSpectrogramUpdateThread::isSynchronous()
{
    QMutexLocker locker(&control.mutex);
    return synchronous;
}

void FreqViewSpectrogramUpdateThread::requestUpdate(const FreqViewModelInput& input)
{
    QMutexLocker locker(&control.mutex);
    ++requests;
    requestedInput.assignMerged(input);
    if (input.dirtyLevel <= 0 && axisSource)
        requestedAxis = *axisSource;
    if (synchronous) {
        stepInput.assignMerged(requestedInput);
        // The step hands stepAxis to the store at level 0: it must be the axis just requested.
        if (requestedInput.dirtyLevel <= 0)
            stepAxis = requestedAxis;
        requestedInput.clearDirty();
        updateStep();
        return;
    }
    control.wakeOrStart(*this);
}

void FreqViewSpectrogramUpdateThread::stop()
{
    control.stop(*this);
}

bool FreqViewSpectrogramUpdateThread::updateStep()
{
    {
        std::unique_lock<QBasicMutex> analyzerLock;
        if (model->analyzer)
            analyzerLock = std::unique_lock<QBasicMutex>(model->analyzer->getMutex());
        if (stepInput.dirtyLevel <= 0)
            model->getColumnStore().setAxis(stepAxis);
        model->update(stepInput, true);
    }
    model->clearChanges();
    stepInput.clearDirty();
    const bool pending = model->getColumnStore().publish();
    const int h = stepInput.hop;
    onRangeUpdated(FrameRange(ColumnArithmetic::mul(h, stepInput.visibleColumnRange.start),
                              ColumnArithmetic::mul(h, stepInput.visibleColumnRange.end)));
    return pending;
}

void FreqViewSpectrogramUpdateThread::onRangeUpdated(const FrameRange& frames)
{
    if (owner)
        owner->onSpectrogramUpdated(frames);
}

void FreqViewSpectrogramUpdateThread::run()
{
    struct EndOfRun
    {
        AnalysisThreadControl& control;
        ~EndOfRun() { control.runEnds(); }
    } endOfRun{control};
    {
        QMutexLocker locker(&control.mutex);
        if (control.stopRequested)
            return;
    }
    int continued = 0;
    for (;;) {
        {
            QMutexLocker locker(&control.mutex);
            stepInput.assignMerged(requestedInput);
            if (requestedInput.dirtyLevel <= 0)
                stepAxis = requestedAxis;
            requestedInput.clearDirty();
            if (control.stopRequested)
                return;
        }
        const bool pending = updateStep();
        bool waited = false;
        bool stopNow = false;
        {
            QMutexLocker locker(&control.mutex);
            if ((pending && continued < FreqViewSpectrogramUpdateThreadImpl::maxContinuedSteps) || control.wakeRequested
                || control.stopRequested) {
                ++continued;
            } else {
                continued = 0;
                control.waitForWake();
                waited = true;
            }
            control.wakeRequested = false;
            stopNow = control.stopRequested;
        }
        if (!waited)
            QThread::msleep(1);
        if (stopNow)
            return;
    }
}
