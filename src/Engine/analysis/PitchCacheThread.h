#pragma once
// PitchCacheThread: one pitch worker of a PitchCache. It computes the pitch slices of one slice
// range of the recording on the Qt global thread pool and hands them over in batches through
// PitchUpdateThreadClient: at most one batch per reportIntervalMs (the clock is read every
// pointsPerTimeCheck slices), and a final one when the range is done. A stopped task sends no
// final batch; every task ends with onThreadFinished.
//
// Slices: with window W and hop H (frames), slice i is computed from the W frames that end at
// frame i*H. The local track holds the slices of the current range (entry 0 = the range start).
//
// Each worker has its own analyzer, pitch filter, window buffer and read cache, so no lock is taken
// while computing. With perWorkerReadCache off, every worker reads the shared source directly and
// concurrently.
//
// Threads: the task runs on a thread of the Qt global thread pool and touches only the worker's own
// state and reads the source. configure, recalculate, setSource and the destructor run on the
// cache's thread and always stop and wait for the current task first, so a worker never runs two
// tasks and is never changed while it computes. A task passes the worker's task mutex when it
// starts (it sees the set-up made before) and when it ends (the waiter sees all it did). The cache
// reads the local track of a reported batch on its own thread after acquireReportedEnd: the slices
// below the batch's end are not written again by the task.

#include "Engine/analysis/PitchTrack.h"
#include "Engine/filestore/PlaybackReadCache.h"
#include "core/FrameRange.h"
#include "platform/vector/aligned_allocator.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class FrequencyAndPitchAnalyzer;
class PitchUpdateThreadClient;
class WaveViewModelDataSource;

namespace Options {
class AnalyzerData;
}
namespace tartini {
class Tartini3;
}

class PitchCacheThread
{
public:
    /// Slices between two readings of the clock.
    static int pointsPerTimeCheck;
    /// Least milliseconds between two batches.
    static double reportIntervalMs;
    /// Workers made while this is set read through a read cache of their own.
    static std::atomic<bool> perWorkerReadCache;

    /// Reports to `client`, reads `source` (neither owned; the source may be null).
    PitchCacheThread(PitchUpdateThreadClient* client, WaveViewModelDataSource* source, int threadIndex);
    ~PitchCacheThread();
    PitchCacheThread(const PitchCacheThread&) = delete;
    PitchCacheThread& operator=(const PitchCacheThread&) = delete;

    /// Stops and waits; then the filter and analyzer (settings prepared for pitch, window W frames,
    /// hop H frames) at the source's rate, a window buffer of W, the read cache emptied.
    void configure(const Options::AnalyzerData& settings, int windowFrames, int hopFrames);
    /// Stops and waits; then starts a task over the slice range (none for an empty range).
    void recalculate(const FrameRange& range, unsigned int updateID);
    /// Stops and waits; then reads from `source`.
    void setSource(WaveViewModelDataSource* source);
    /// Asks the task to end (it returns before its next slice).
    void stop();
    /// Blocks until the task has ended.
    void wait();
    /// A task is running (started and not yet ended).
    bool isRunning() const;

    int getThreadIndex() const { return threadIndex; }
    /// The range of the current (or last) task.
    const FrameRange& getRange() const { return range; }
    /// One past the last slice computed by the current task (read on any thread).
    int getNextSlice() const { return nextSlice.load(std::memory_order_acquire); }
    /// The slices of the range; see the thread note of the class.
    const PitchTrack& getLocalTrack() const { return localTrack; }
    /// One past the last slice of the last batch sent; everything the task wrote into the local
    /// track for the slices before it is visible to the caller after this (acquire).
    int acquireReportedEnd() const { return reportedEnd.load(std::memory_order_acquire); }

private:
    void run();
    void sendBatch(bool isFinished, bool isFirstUpdate);

    PitchUpdateThreadClient* client; // not owned
    WaveViewModelDataSource* source; // not owned: the cache's source
    int windowFrames = 0;
    int hopFrames = 0;
    double inverseHop = 0.0;
    WaveViewModelDataSource* readSource = nullptr; // the read cache or the source itself
    PlaybackReadCache readCache;
    std::unique_ptr<FrequencyAndPitchAnalyzer> analyzer;
    std::unique_ptr<tartini::Tartini3> pitchFilter;
    int threadIndex;
    std::atomic<bool> running{false};
    // The current task: busy from its start until its last act, under the task mutex.
    mutable std::mutex taskMutex;
    std::condition_variable taskEnded;
    bool taskBusy = false;
    FrameRange range;
    int firstUnreported = 0;
    std::atomic<int> nextSlice{0};
    // Published (release) after a batch's slices are written and before it is reported.
    std::atomic<int> reportedEnd{0};
    unsigned int updateID = 0;
    aligned_vector<float> windowBuffer;
    PitchTrack localTrack;
};
