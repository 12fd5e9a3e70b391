#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"

#include "Engine/analysis/Analyzer.h"
#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/SpectrogramColumnStore.h"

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
    if (model != nullptr)
        model->getColumnStore().setHandOverWaker([this] { wakeForHandOver(); });
}

FreqViewSpectrogramUpdateThread::~FreqViewSpectrogramUpdateThread()
{
    if (model != nullptr)
        model->getColumnStore().setHandOverWaker({});
    stop();
}

void FreqViewSpectrogramUpdateThread::wakeForHandOver()
{
    QMutexLocker locker(&control.mutex);
    if (synchronous || !isRunning())
        return;
    control.wakeRequested = true;
    control.wakeCondition.wakeOne();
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

bool FreqViewSpectrogramUpdateThread::isIdle()
{
    QMutexLocker locker(&control.mutex);
    return answeredRequests == requests && !leftUnpublished;
}

bool FreqViewSpectrogramUpdateThread::hasColumnsForPainter()
{
    if (model == nullptr)
        return false;
    int write = 0;
    int ready = -1;
    int display = 0;
    model->getColumnStore().getRoles(write, ready, display);
    return ready >= 0;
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
        leftUnpublished = updateStep();
        answeredRequests = requests;
        return;
    }
    control.wakeOrStart(*this);
}

void FreqViewSpectrogramUpdateThread::stop()
{
    control.stop(*this);
    // Whoever stops the thread asks again for what it still wants drawn; a request dropped here
    // is no work in flight.
    QMutexLocker locker(&control.mutex);
    answeredRequests = requests;
    leftUnpublished = false;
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
            takenRequests = requests;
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
                answeredRequests = takenRequests;
                leftUnpublished = pending;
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
