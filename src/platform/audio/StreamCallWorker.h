#pragma once
// StreamCallWorker: a thread of its own that makes an audio library's stream calls (open, start,
// stop, abort, close) for its owner, who waits for each at most a given time. A sound server that
// stops answering holds such a call for as long as it stands still (a stopped PulseAudio: the stop
// waits for the stream's thread, which waits in a read from the server), and the owner -- the
// window's thread -- must not stand still with it.
//
// A call that does not return in time goes on on the worker; run refuses further calls at once
// (Busy) until it has returned, instead of queueing them behind it. post queues a call without
// waiting (after the one in progress): the close of whatever the late call leaves. The calls keep
// alive what they use through their own captures; a call's captures are released on the worker
// once it has returned.
//
// Destruction waits for nothing: the thread finishes what is queued and ends by itself (it owns
// the queue), at once when idle, once the late call has returned otherwise.
//
// Threads: run, post, isBusy and destruction on the owner's thread (isBusy on any); the calls on
// the worker's.

#include <chrono>
#include <functional>
#include <memory>

class StreamCallWorker
{
public:
    enum class Outcome {
        Returned, ///< the call returned within the limit
        TimedOut, ///< the call goes on on the worker
        Busy,     ///< refused: an earlier call has not returned yet
    };

    StreamCallWorker();
    ~StreamCallWorker();

    StreamCallWorker(const StreamCallWorker&) = delete;
    StreamCallWorker& operator=(const StreamCallWorker&) = delete;

    /// Makes `call` on the worker and waits for it at most `limit`.
    Outcome run(std::function<void()> call, std::chrono::milliseconds limit);
    /// Queues `call` behind whatever the worker has to do, without waiting.
    void post(std::function<void()> call);
    /// A call is in progress or queued.
    bool isBusy() const;
    /// Waits at most `limit` until the worker has nothing to do; whether it has.
    bool waitUntilIdle(std::chrono::milliseconds limit) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
