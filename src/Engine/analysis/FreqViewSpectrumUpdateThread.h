#pragma once
// FreqViewSpectrumUpdateThread: the worker of a session's spectrum pane. A request names the frame
// whose spectrum is wanted (the window ending there), the analysable frame count and whether the
// spectrum is averaged; the worker computes it with the spectrum model and reports to its owner
// (the session's TimeRulerEventManager), which relays it to the main thread. A request for the
// frame already asked for is dropped unless forced. In synchronous mode a request is worked off at
// once on the requesting thread.
//
// This is the thread as far as the view update pass uses it today: the request protocol, stop,
// the synchronous mode and the report. The analysis subsystem adds the spectrum computation.
//
// Threads: requestSpectrum, stop and setSynchronous on the main thread; the request members only
// under the mutex; the owner is called on the worker thread (or the requesting thread).

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class FreqViewModelSpectrum;

class FreqViewSpectrumUpdateThread : public QThread
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void onSpectrumUpdated() = 0;
    };

    /// The last request, as the worker takes it.
    struct Request
    {
        int frame = -1;
        int count = 0;
        bool averaged = false;
        bool forced = false;
    };

    FreqViewSpectrumUpdateThread(Owner* owner, FreqViewModelSpectrum* model, QObject* parent = nullptr);
    ~FreqViewSpectrumUpdateThread() override;

    /// Asks for the spectrum at `frame` (count: analysable frames). Dropped when not forced and
    /// the frame is the one already asked for.
    void requestSpectrum(int frame, int count, bool averaged, bool force);
    /// Ends the worker; the requested frame is forgotten.
    void stop();
    void setSynchronous(bool on);
    bool isSynchronous() const { return synchronous; }
    /// Requests taken (not dropped) since construction, and the last of them (any thread).
    int requestCount() const;
    Request lastRequest() const;

protected:
    void run() override;

private:
    Owner* owner;
    FreqViewModelSpectrum* model;
    bool synchronous = false;
    mutable QMutex mutex;
    QWaitCondition wakeCondition;
    bool wakeRequested = false;
    bool stopRequested = false;
    Request requested;
    int requests = 0;
};
