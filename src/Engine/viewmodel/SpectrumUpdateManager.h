#pragma once
// SpectrumUpdateManager: carries the spectrum update thread's "spectrum ready" to the main thread
// and calls every SpectrumUpdateUIListener there, in registration order.
//
// The spectrum model publishes its newest result before the listeners read it; that step belongs
// to the spectrum model and is added with it.
//
// Threads: lives on the main thread (no parent). updatedSpectrum may be emitted from any thread.

#include "Engine/viewmodel/SpectrumUpdateUIListener.h"

#include <QObject>

#include <atomic>

#include <vector>

class FreqViewModelSpectrum;

class SpectrumUpdateManager : public QObject
{
    Q_OBJECT

public:
    /// Over the session's spectrum model (not owned; may be null).
    explicit SpectrumUpdateManager(FreqViewModelSpectrum* model);

    void addListener(SpectrumUpdateUIListener* listener);
    void removeListener(SpectrumUpdateUIListener* listener);
    FreqViewModelSpectrum* getModel() const { return model; }
    /// Any thread: counts the result, then emits updatedSpectrum.
    void post();
    /// Main thread: a result posted has not reached the listeners yet (it waits in the queue).
    bool hasUndelivered() const { return posted.load(std::memory_order_acquire) != delivered; }

signals:
    void updatedSpectrum();

private:
    FreqViewModelSpectrum* model;                 // not owned
    std::vector<SpectrumUpdateUIListener*> listeners; // not owned
    std::atomic<int> posted{0};
    int delivered = 0; // main thread
};
