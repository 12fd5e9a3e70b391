#pragma once
// SpectrumUpdateUIListener: told on the main thread when a new spectrum was published (relayed by
// SpectrumUpdateManager). Implemented by the spectrum pane and PitchUpdater.
// Threads: main thread.

class SpectrumUpdateUIListener
{
public:
    virtual ~SpectrumUpdateUIListener() = default;
    virtual void onSpectrumUpdated() = 0;
};
