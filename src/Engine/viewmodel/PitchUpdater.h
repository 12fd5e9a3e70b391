#pragma once
// PitchUpdater: plays the tracked pitch as a tone. Registered as a spectrum listener of its
// session's TimeRulerEventManager; after each new spectrum, while the analyzer display option
// trackPitchNoteDispatch is on, it puts the note nearest to the pitch on channel 2 of the engine's
// tone dispatcher (channel 2 emptied first), whenever that note changed or the channel no longer
// holds it (the engine empties the hub at times; another document's pitch may have replaced it).
//
// Threads: main thread.

#include "Engine/viewmodel/SpectrumUpdateUIListener.h"

class TimeRulerEventManager;
class ToneDispatcher;

class PitchUpdater : public SpectrumUpdateUIListener
{
public:
    /// For the manager (not owned), which holds the options, the tone dispatcher and the last note.
    explicit PitchUpdater(TimeRulerEventManager* manager);

    void onSpectrumUpdated() override;
    /// Dispatches the note of `hz` (0 or less: no note) when it differs from the last one, or when
    /// the channel lost the last one meanwhile.
    void dispatchPitch(double hz);

private:
    /// The tone hub's channel of the voice's note.
    static constexpr int channel = 2;
    /// The channel holds just the tone of `note`.
    static bool holdsNote(const ToneDispatcher& dispatcher, int note);
    /// The pitch (Hz) of the spectrogram model's current analysis state: the spectrum the views
    /// were just told about; 0 without a model or a pitch there.
    double currentPitch() const;

    TimeRulerEventManager* manager; // not owned
};
