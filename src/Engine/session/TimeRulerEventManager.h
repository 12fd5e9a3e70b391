#pragma once
// TimeRulerEventManager: the view update pass of one document window. Setters of the time models
// only lower pending levels; once per rendered frame (and after commits) update() turns them into
// work: it applies the frequency views' pending window, maps the time ruler and the waveform,
// asks the spectrogram and spectrum threads for new results, tells the panes what changed through
// six listener lists, and marks everything clean.
//
// Dirty levels of the frequency input: 8 nothing, 7 minor (a long-term spectrum), 6 the hover
// marker moved, 5 the cursor moved, 4 and below the range, selection or analysis changed. The
// waveform's and the time model's ranges use the ViewRange levels (0 rebuild .. 4 nothing).
//
// It owns the two update threads and three relays that carry their results to the main thread as
// queued signals (SpectrogramUpdateManager, SpectrumUpdateManager, EggHistoryUpdateManager), and a
// PitchUpdater that can play the tracked pitch.
//
// Listener lists hold non-owned pointers, each once, notified in registration order; a listener
// may unregister itself while it is told. Panes register in their constructors and unregister in
// their destructors.
//
// Threads: main thread; the threads call the owner operations on their own threads, which only
// emit the relays' signals.

#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"
#include "Engine/analysis/FreqViewSpectrumUpdateThread.h"
#include "Engine/viewmodel/EggHistoryUpdateManager.h"
#include "Engine/viewmodel/SpectrogramUpdateManager.h"
#include "Engine/viewmodel/SpectrumUpdateManager.h"
#include "core/FrameRange.h"

#include <memory>
#include <vector>

class FileSession;
class FreqViewModelInput;
class FreqViewModelSpectrogram;
class FreqViewModelSpectrum;
class FreqViewRangeListener;
class LinLogConverter;
class PitchUpdater;
class PlaybackCursorListener;
class TimeRulerListener;
class TimeSelectionModel;
class ToneDispatcher;
class ViewRange;
class WaveViewModel;
class WaveViewModelOutput;
class WaveViewRangeListener;

namespace Options {
class SkarnelOptions;
}

class TimeRulerEventManager : public FreqViewSpectrogramUpdateThread::Owner, public FreqViewSpectrumUpdateThread::Owner
{
public:
    /// Over the window's models (none owned); builds the relays and both threads and, with a
    /// session, the PitchUpdater. Disabled until the session's analysis is configured.
    TimeRulerEventManager(FileSession* session, TimeSelectionModel* time, WaveViewModel* waveModel,
                          FreqViewModelInput* frequencyModel, FreqViewModelSpectrogram* spectrogram,
                          FreqViewModelSpectrum* spectrum, ViewRange* waveRange, WaveViewModelOutput* waveOutput,
                          Options::SkarnelOptions* options);
    ~TimeRulerEventManager() override;
    TimeRulerEventManager(const TimeRulerEventManager&) = delete;
    TimeRulerEventManager& operator=(const TimeRulerEventManager&) = delete;

    /// The update pass (nothing while disabled); syncReticule keeps the frequency views' reticule
    /// on the cursor. Answers whether more work is pending (never: the threads report by signal).
    bool update(bool syncReticule);
    /// The time-ruler part of the pass alone; `full` rebuilds the ruler's mapping.
    void updateTimeRuler(bool full);
    /// Stops the spectrogram thread, then the spectrum thread.
    void stopUpdateThreads();
    /// Main thread: the window's analysis still has work in flight -- an update pass owes the
    /// threads a cursor, range, selection or analysis change, or the waveform its range; a thread
    /// has a request it has not worked through; a result waits in the queue to the main thread;
    /// or published spectrogram columns wait for the spectrogram pane's painter.
    bool hasWorkInFlight();
    /// Switching on stops both threads first; requests then run at once on the caller's thread.
    void setSynchronous(bool on);
    /// The frequency-axis converter the spectrogram thread copies (not owned).
    void setSpectrogramConverter(LinLogConverter* converter);
    void setConverter(LinLogConverter* converter) { setSpectrogramConverter(converter); }
    const LinLogConverter* getConverter() { return spectrogramThread.getAxisSource(); }
    /// Every FreqViewRangeListener::onFreqViewRangeChanged with the range and its seconds.
    void notifyFreqViewRangeChanged(FrameRange range);
    /// Every FreqViewRangeListener::onCursorSet.
    void notifyFreqViewRangeListeners();

    void addPlaybackCursorListener(PlaybackCursorListener* listener);
    void removePlaybackCursorListener(PlaybackCursorListener* listener);
    void addFreqViewRangeListener(FreqViewRangeListener* listener);
    void removeFreqViewRangeListener(FreqViewRangeListener* listener);
    void addFreqViewRangeThreadListener(FreqViewRangeThreadListener* listener);
    void removeFreqViewRangeThreadListener(FreqViewRangeThreadListener* listener);
    void addSpectrumUpdateUIListener(SpectrumUpdateUIListener* listener);
    void removeSpectrumUpdateUIListener(SpectrumUpdateUIListener* listener);
    void addWaveViewRangeListener(WaveViewRangeListener* listener);
    void removeWaveViewRangeListener(WaveViewRangeListener* listener);
    void addTimeRulerListener(TimeRulerListener* listener);
    void removeTimeRulerListener(TimeRulerListener* listener);
    void addEggHistoryListener(EggHistoryListener* listener);
    void removeEggHistoryListener(EggHistoryListener* listener);

    /// The tone dispatcher the pitch is played through (not owned).
    void setToneDispatcher(ToneDispatcher* dispatcher) { toneDispatcher = dispatcher; }
    ToneDispatcher* getToneDispatcher() const { return toneDispatcher; }
    Options::SkarnelOptions* getOptions() const { return options; }
    /// The window's spectrogram model, whose current analysis state carries the pitch the
    /// PitchUpdater plays (not owned; may be null).
    FreqViewModelSpectrogram* getSpectrogramModel() const { return spectrogram; }
    SpectrogramUpdateManager& getSpectrogramUpdateManager() { return spectrogramRelay; }
    SpectrumUpdateManager& getSpectrumUpdateManager() { return spectrumRelay; }
    FreqViewSpectrogramUpdateThread& getSpectrogramThread() { return spectrogramThread; }
    FreqViewSpectrumUpdateThread& getSpectrumThread() { return spectrumThread; }

    /// Puts the voice's note of the last spectrum back on the tone hub when the hub lost it (the
    /// engine emptied it), without waiting for the next spectrum: while the cursor stands still
    /// none comes.
    void restoreVoiceNote();

    // Called on the update threads: each emits its relay's signal.
    void onSpectrogramUpdated(const FrameRange& frames) override;
    void onEggHistoryUpdated(const FrameRange& frames) override;
    void onSpectrumUpdated() override;

    /// Update passes run only while set: the session sets it once its analysis is configured and
    /// clears it while analysis settings are applied.
    bool enabled = false;
    /// Set by a spectrogram pane while it exists.
    bool hasSpectrogramPane = false;
    /// Set by a spectrum pane while it exists.
    bool hasSpectrumPane = false;
    /// The spectrum is kept computed without a spectrum pane.
    bool spectrumForced = false;
    /// Set while the recording state runs.
    bool recordingActive = false;
    /// The note PitchUpdater played last (0 none).
    int lastNote = 0;

private:
    bool spectrumWanted() const;
    void notifyCursorChange();

    FileSession* session;                   // not owned
    TimeSelectionModel* time;               // not owned
    WaveViewModel* waveModel;               // not owned
    FreqViewModelInput* frequencyModel;     // not owned
    FreqViewModelSpectrogram* spectrogram;  // not owned
    ViewRange* waveRange;                   // not owned
    WaveViewModelOutput* waveOutput;        // not owned
    Options::SkarnelOptions* options;       // not owned
    ToneDispatcher* toneDispatcher = nullptr; // not owned
    std::vector<PlaybackCursorListener*> cursorListeners;
    int lastCursor = -1;
    bool lastCursorTag = false;
    std::vector<FreqViewRangeListener*> freqViewRangeListeners;
    SpectrogramUpdateManager spectrogramRelay;
    SpectrumUpdateManager spectrumRelay;
    EggHistoryUpdateManager eggHistoryRelay;
    std::unique_ptr<PitchUpdater> pitchUpdater;
    std::vector<WaveViewRangeListener*> waveViewRangeListeners;
    std::vector<TimeRulerListener*> timeRulerListeners;
    FreqViewSpectrogramUpdateThread spectrogramThread;
    FreqViewSpectrumUpdateThread spectrumThread;
};
