#pragma once
// PitchUpdater: plays the tracked pitch as a tone. Registered as a spectrum listener of its
// session's TimeRulerEventManager; after each new spectrum, while the analyzer display option
// trackPitchNoteDispatch is on, it puts the note nearest to the pitch on channel 2 of the engine's
// tone dispatcher (channel 2 emptied first), whenever that note changed.
//
// Threads: main thread.

#include "Engine/viewmodel/SpectrumUpdateUIListener.h"

class TimeRulerEventManager;

class PitchUpdater : public SpectrumUpdateUIListener
{
public:
    /// For the manager (not owned), which holds the options, the tone dispatcher and the last note.
    explicit PitchUpdater(TimeRulerEventManager* manager);

    void onSpectrumUpdated() override;
    /// Dispatches the note of `hz` (0 or less: no note) when it differs from the last one.
    void dispatchPitch(double hz);

private:
    /// The pitch (Hz) of the spectrogram model's current analysis state; 0 until that state
    /// carries one.
    double currentPitch() const;

    TimeRulerEventManager* manager; // not owned
};
