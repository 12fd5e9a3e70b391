#include "Engine/analysis/FreqViewSpectrumUpdateThread.h"

#include <QMutexLocker>

FreqViewSpectrumUpdateThread::FreqViewSpectrumUpdateThread(Owner* owner_, FreqViewModelSpectrum* model_,
                                                           QObject* parent)
    : QThread(parent), owner(owner_), model(model_)
{
}

FreqViewSpectrumUpdateThread::~FreqViewSpectrumUpdateThread()
{
    stop();
}

int FreqViewSpectrumUpdateThread::requestCount() const
{
    QMutexLocker lock(&mutex);
    return requests;
}

FreqViewSpectrumUpdateThread::Request FreqViewSpectrumUpdateThread::lastRequest() const
{
    QMutexLocker lock(&mutex);
    return requested;
}

void FreqViewSpectrumUpdateThread::setSynchronous(bool on)
{
    QMutexLocker lock(&mutex);
    synchronous = on;
}

void FreqViewSpectrumUpdateThread::requestSpectrum(int frame, int count, bool averaged, bool force)
{
    QMutexLocker lock(&mutex);
    if (!force && frame == requested.frame)
        return;
    requested = Request{frame, count, averaged, force};
    ++requests;
    if (synchronous) {
        if (owner)
            owner->onSpectrumUpdated();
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

void FreqViewSpectrumUpdateThread::stop()
{
    if (isRunning()) {
        {
            QMutexLocker lock(&mutex);
            stopRequested = true;
            wakeCondition.wakeOne();
        }
        wait();
    }
    QMutexLocker lock(&mutex);
    requested.frame = -1;
}

void FreqViewSpectrumUpdateThread::run()
{
    QMutexLocker lock(&mutex);
    while (!stopRequested) {
        lock.unlock();
        if (owner)
            owner->onSpectrumUpdated();
        lock.relock();
        if (!wakeRequested && !stopRequested)
            wakeCondition.wait(&mutex);
        wakeRequested = false;
    }
}
