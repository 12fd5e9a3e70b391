#pragma once
// SpectrogramUpdateManager: carries the spectrogram update thread's "columns ready" results to the
// main thread. The thread emits updatedSpectrogram; the manager's own queued connection then calls
// every FreqViewRangeThreadListener with the frame range, in registration order.
//
// Threads: lives on the main thread (no parent). updatedSpectrogram may be emitted from any
// thread; the listeners are called on the main thread (at once when emitted there).

#include "Engine/viewmodel/FreqViewRangeThreadListener.h"
#include "core/FrameRange.h"

#include <QObject>

#include <atomic>

#include <vector>

class SpectrogramUpdateManager : public QObject
{
    Q_OBJECT

public:
    SpectrogramUpdateManager();

    /// Each listener once, in order; removing one that is not there does nothing.
    void addListener(FreqViewRangeThreadListener* listener);
    void removeListener(FreqViewRangeThreadListener* listener);
    /// Any thread: counts the result, then emits updatedSpectrogram.
    void post(FrameRange currentFrameRange);
    /// Main thread: a result posted has not reached the listeners yet (it waits in the queue).
    bool hasUndelivered() const { return posted.load(std::memory_order_acquire) != delivered; }

signals:
    void updatedSpectrogram(FrameRange currentFrameRange);

private:
    std::vector<FreqViewRangeThreadListener*> listeners; // not owned
    std::atomic<int> posted{0};
    int delivered = 0; // main thread
};
