#pragma once
// FreqViewSpectrogramUpdateThread: computes a session's spectrogram off the main thread. The
// session's view update pass hands it copies of the analysis input (requestUpdate); the thread
// merges them (the lowest dirty level wins, so a burst of scroll events costs one step), steps the
// spectrogram model until no new columns are pending, and tells its owner the frame range of each
// step. In synchronous mode a request runs the step at once on the requesting thread.
//
// Run loop: a step that left columns the painter has not taken yet (pending) is retried after a
// 1 ms pause, at most 101 times in a row; a new request always continues the loop; otherwise the
// thread sleeps until the next request or stop -- or, when it gave up with columns still waiting,
// until the painter takes the ready slot (the column store wakes it), so that a painter slower
// than the retries never leaves the view without its last columns.
//
// Threads: requestUpdate, stop and setSynchronous are called on the main thread; run and the
// owner's call-backs on the worker thread (or inside requestUpdate in synchronous mode, under the
// thread mutex). The request members, the flags and both inputs are touched only under the thread
// mutex; the step holds the model's analyzer mutex and never the thread mutex at the same time,
// except in synchronous mode (thread mutex, then analyzer mutex).

#include "Engine/analysis/AnalysisThreadControl.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/settings/LinLogConverter.h"

#include <QThread>

class FreqViewModelSpectrogram;

class FreqViewSpectrogramUpdateThread : public QThread
{
public:
    /// Receives the results, on the worker thread (frames of the step's visible columns).
    class Owner
    {
    public:
        virtual void onSpectrogramUpdated(const FrameRange& frames) = 0;
        virtual void onEggHistoryUpdated(const FrameRange& frames) = 0;

    protected:
        ~Owner() = default;
    };

    /// Not started; flags false; both inputs default; no axis source.
    FreqViewSpectrogramUpdateThread(Owner* owner, FreqViewModelSpectrogram* model, QObject* parent = nullptr);
    /// Stops the thread first.
    ~FreqViewSpectrogramUpdateThread() override;

    /// Merges the input into the pending request; at dirty level 0 also takes the axis source's
    /// settings. Synchronous: steps at once; otherwise wakes or starts the thread.
    void requestUpdate(const FreqViewModelInput& input);
    /// Ends the thread and waits for it (returns at once when it is not running).
    void stop();
    /// Synchronous mode (the owner stops the thread before switching it on).
    void setSynchronous(bool on);
    bool isSynchronous();
    /// The view's frequency-axis converter (not owned), set once by the session's view data.
    void setAxisSource(const LinLogConverter* source);
    const LinLogConverter* getAxisSource();
    /// Requests taken since construction (any thread).
    int requestCount();
    /// Every request taken has been worked through and its columns handed over for drawing (the
    /// thread sleeps or was stopped); false while a request waits, a step runs, or the last step
    /// left columns the painter never took (any thread). Whether the main thread has heard of the
    /// last step is the relay's to say.
    bool isIdle();
    /// Published columns wait for the painter to take them (any thread).
    bool hasColumnsForPainter();

    /// One step: the model updated under its analyzer's mutex, the columns published, the owner
    /// told. Returns whether columns are still waiting for the painter.
    bool updateStep();

protected:
    void run() override;
    /// The painter took the ready slot while the last step's columns were still waiting: a
    /// sleeping thread hands them over now (painter's thread).
    void wakeForHandOver();
    /// Tells the owner (the EGG variant tells its EGG history instead).
    virtual void onRangeUpdated(const FrameRange& frames);

    Owner* owner;

private:
    bool synchronous = false;
    AnalysisThreadControl control;
    FreqViewModelInput requestedInput;
    FreqViewModelInput stepInput;
    const LinLogConverter* axisSource = nullptr;
    LinLogConverter requestedAxis{1.0};
    LinLogConverter stepAxis{1.0};
    FreqViewModelSpectrogram* model;
    int requests = 0;
    /// The request count as the loop took it, and as it was when the loop last went to sleep
    /// (under the thread mutex).
    int takenRequests = 0;
    int answeredRequests = 0;
    /// The last step before sleeping left columns unpublished (the painter did not take them in
    /// time).
    bool leftUnpublished = false;
};
