#pragma once
// FreqViewSpectrumUpdateThread: computes a session's spectrum pane off the main thread, one
// spectrum of the spectrum model per request, and reports each through its Owner (the session's
// time-ruler event manager, which turns the call into a queued Qt signal for the views).
//
// Requests carry the frame the window ends at, the source's frame count and whether the spectrum
// is averaged. A request for the frame asked for last is dropped unless forced or the current
// spectrum is unusable (no values, a flat spectrum, no frames). The thread starts with its first
// request, sleeps between requests, and ends by itself when the pane has no rows (the next request
// starts it again). In synchronous mode requests are computed at once on the caller's thread.
//
// Threads: requestSpectrum, stop and setSynchronous are called on the main thread; run() on this
// thread. The request members are guarded by the loop's mutex; the computation holds the model's
// analyzer mutex inside the model (in synchronous mode: this thread's mutex, then the analyzer's).
// Owner::onSpectrumUpdated is called on the computing thread.
//
// Without a model (a window that has no spectrum pane model) nothing is computed; requests are
// still taken, counted and reported, so the update pass behaves the same.

#include "Engine/analysis/AnalysisWakeLoop.h"

#include <QThread>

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

    /// A request as it was taken.
    struct Request
    {
        int frame = -1;
        int count = 0;
        bool averaged = false;
        bool forced = false;
    };

    /// Neither owner nor model is owned; both outlive the thread. The model may be null.
    FreqViewSpectrumUpdateThread(Owner* owner, FreqViewModelSpectrum* model, QObject* parent = nullptr);
    ~FreqViewSpectrumUpdateThread() override;

    /// frame: the window ends there; count: the source's frames; averaged: the average over the
    /// model's averaging length; force: even when the frame was asked for last.
    void requestSpectrum(int frame, int count, bool averaged, bool force);
    /// Ends the thread (waits for it) and forgets the last requested frame.
    void stop();
    void setSynchronous(bool on);
    bool isSynchronous() const;
    /// Requests taken (not dropped) since construction, and the last of them (any thread).
    int requestCount() const;
    Request lastRequest() const;
    /// Every request taken has been computed and reported, or dropped by a stop (any thread).
    /// Whether the main thread has heard of the last report is the relay's to say.
    bool isIdle() const;

protected:
    void run() override;

private:
    /// The body of run(): requests until stopped or until the pane has no rows.
    void work();
    /// Computes the request and publishes the result (with the loop's mutex not held by the
    /// caller in threaded mode).
    void computeAndReport(int frame, int count, bool averaged);

    bool synchronous = false;
    mutable AnalysisWakeLoop loop;
    Owner* owner;
    Request requested;
    int requests = 0;
    /// The request count when the loop last finished a request (under the loop's mutex).
    int answeredRequests = 0;
    FreqViewModelSpectrum* model;
};
