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

#include <vector>

class SpectrogramUpdateManager : public QObject
{
    Q_OBJECT

public:
    SpectrogramUpdateManager();

    /// Each listener once, in order; removing one that is not there does nothing.
    void addListener(FreqViewRangeThreadListener* listener);
    void removeListener(FreqViewRangeThreadListener* listener);

signals:
    void updatedSpectrogram(FrameRange currentFrameRange);

private:
    std::vector<FreqViewRangeThreadListener*> listeners; // not owned
};
