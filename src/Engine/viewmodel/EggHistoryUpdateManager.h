#pragma once
// EggHistoryUpdateManager: carries the EGG history results of an update thread to the main
// thread (as SpectrogramUpdateManager does for the spectrogram). Nothing registers with it in this
// program; it is kept so that an EGG history view can.
//
// Threads: lives on the main thread (no parent); see SpectrogramUpdateManager.

#include "Engine/viewmodel/EggHistoryListener.h"
#include "core/FrameRange.h"

#include <QObject>

#include <vector>

class EggHistoryUpdateManager : public QObject
{
    Q_OBJECT

public:
    EggHistoryUpdateManager();

    void addListener(EggHistoryListener* listener);
    void removeListener(EggHistoryListener* listener);

signals:
    void updatedEggHistory(FrameRange currentFrameRange);

private:
    std::vector<EggHistoryListener*> listeners; // not owned
};
