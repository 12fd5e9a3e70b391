#pragma once
// TimeRulerEventManager: the central view update pass of one document window. It owns the window's
// analysis update threads (one spectrogram and one spectrum thread) once the analysis views exist,
// and fans the results out to the registered frequency-range listeners.
//
// This is the manager as far as the sessions use it today: the models it works over, the update
// pass (which takes the window's pending range work), stopping the threads, the listener list and
// its two flags. The views subsystem adds the threads and the fan-out.
//
// Threads: main thread only (the update threads, once they exist, are started and stopped here).

#include <vector>

class FileSession;
class FreqViewModelInput;
class FreqViewModelSpectrogram;
class LinLogConverter;
class TimeSelectionModel;
class ViewRange;
class WaveViewModel;
class WaveViewModelOutput;
class ToneDispatcher;

namespace Options {
class SkarnelOptions;
}

class TimeRulerEventManager
{
public:
    /// A listener of the window's frequency-view range.
    class FreqViewRangeListener
    {
    public:
        virtual ~FreqViewRangeListener() = default;
        virtual void onFreqViewRangeChanged() = 0;
    };

    /// Unattached: the pass has nothing to work on.
    TimeRulerEventManager() = default;
    /// Over the window's models (none owned).
    TimeRulerEventManager(FileSession* owner, TimeSelectionModel* selection, WaveViewModel* waveModel,
                          FreqViewModelInput* input, FreqViewModelSpectrogram* spectrogram, ViewRange* range,
                          WaveViewModelOutput* waveOutput, Options::SkarnelOptions* options);

    /// Runs one view update pass at `level` (0 full .. 4 nothing): the window's pending range work
    /// is taken. Answers whether further work remains (never, while no update thread exists).
    bool update(int level);
    /// Stops the window's update threads (before the analysis source changes).
    void stopUpdateThreads() { ++threadStops; }
    int getThreadStopCount() const { return threadStops; }

    void addFreqViewRangeListener(FreqViewRangeListener* listener);
    void removeFreqViewRangeListener(FreqViewRangeListener* listener);
    const std::vector<FreqViewRangeListener*>& getFreqViewRangeListeners() const { return listeners; }

    /// The frequency converter of the window's first frequency pane (not owned).
    void setConverter(LinLogConverter* converter) { this->converter = converter; }
    LinLogConverter* getConverter() const { return converter; }
    /// The tone dispatcher the fan-out plays slider tones through (not owned).
    void setToneDispatcher(ToneDispatcher* dispatcher) { toneDispatcher = dispatcher; }
    ToneDispatcher* getToneDispatcher() const { return toneDispatcher; }

    /// Set by the recording state while a take is recorded.
    void setRecording(bool on) { recording = on; }
    bool isRecording() const { return recording; }

    bool spectrumEnabled = true;
    /// Cleared by a scale change until the next layout; set by setViewGeometry.
    bool updateFlag = false;

private:
    FileSession* owner = nullptr;
    TimeSelectionModel* selection = nullptr;
    WaveViewModel* waveModel = nullptr;
    FreqViewModelInput* input = nullptr;
    FreqViewModelSpectrogram* spectrogram = nullptr;
    ViewRange* range = nullptr;
    WaveViewModelOutput* waveOutput = nullptr;
    Options::SkarnelOptions* options = nullptr;
    LinLogConverter* converter = nullptr;
    ToneDispatcher* toneDispatcher = nullptr;
    std::vector<FreqViewRangeListener*> listeners; // not owned
    int threadStops = 0;
    bool recording = false;
};
