#pragma once
// FreqViewSpectrogramUpdateThread: the worker of a session's spectrogram. Requests merge into one
// pending copy of the frequency-view input (the lowest dirty level wins); the thread takes the
// copy, steps the spectrogram model and reports the frame range it covered to its owner (the
// session's TimeRulerEventManager), which relays it to the main thread. In synchronous mode a
// request is worked off at once on the requesting thread.
//
// This is the thread as far as the view update pass uses it today: the request protocol, stop,
// the synchronous mode and the report. The analysis subsystem adds the model step itself.
//
// Threads: requestUpdate, stop and setSynchronous on the main thread; the worker touches the
// request copy only under its mutex; the owner is called on the worker thread (or the requesting
// thread in synchronous mode).

#include "Engine/analysis/FreqViewModelInput.h"
#include "core/FrameRange.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class FreqViewModelSpectrogram;
class LinLogConverter;

class FreqViewSpectrogramUpdateThread : public QThread
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void onSpectrogramUpdated(FrameRange frames) = 0;
        virtual void onEggHistoryUpdated(FrameRange frames) = 0;
    };

    FreqViewSpectrogramUpdateThread(Owner* owner, FreqViewModelSpectrogram* model, QObject* parent = nullptr);
    /// Stops and joins the worker.
    ~FreqViewSpectrogramUpdateThread() override;

    /// Merges the input into the pending request, then wakes (or starts) the worker, or works it
    /// off at once in synchronous mode.
    void requestUpdate(const FreqViewModelInput& input);
    /// Ends the worker (no time-out); a later request starts it again.
    void stop();
    void setSynchronous(bool on);
    bool isSynchronous() const { return synchronous; }
    /// The session's frequency-axis converter (not owned).
    void setAxisSource(LinLogConverter* converter) { axisSource = converter; }
    LinLogConverter* getAxisSource() const { return axisSource; }
    /// Requests taken since construction (any thread).
    int requestCount() const;

protected:
    void run() override;
    /// Reports a stepped frame range to the owner.
    virtual void onRangeUpdated(FrameRange frames);

private:
    void updateStep();

    Owner* owner;
    bool synchronous = false;
    mutable QMutex mutex;
    QWaitCondition wakeCondition;
    bool wakeRequested = false;
    bool stopRequested = false;
    bool hasRequest = false;
    FreqViewModelInput requestedInput;
    FreqViewModelInput stepInput;
    LinLogConverter* axisSource = nullptr;
    FreqViewModelSpectrogram* model;
    int requests = 0;
};
