#include "Engine/analysis/PitchCacheThread.h"

#include "Engine/analysis/FrequencyAndPitchAnalyzer.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/analysis/PitchUpdateThreadClient.h"
#include "Engine/analysis/Tartini3.h"
#include "Engine/settings/AnalyzerData.h"
#include "platform/vector/VectorOps.h"

#include <QElapsedTimer>
#include <QThreadPool>

// Qt's thread pool hands a task to its thread through Qt's own locks, which ThreadSanitizer does not
// see (the system's Qt is not built with it): under ThreadSanitizer the hand-over is announced
// explicitly, so that the task is known to see everything its worker was set up with.
#if defined(__SANITIZE_THREAD__)
#define PITCH_WORKER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PITCH_WORKER_TSAN 1
#endif
#endif
#ifdef PITCH_WORKER_TSAN
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace {

void announceHandOver(void* worker)
{
#ifdef PITCH_WORKER_TSAN
    __tsan_release(worker);
#else
    (void)worker;
#endif
}

void announceTakeOver(void* worker)
{
#ifdef PITCH_WORKER_TSAN
    __tsan_acquire(worker);
#else
    (void)worker;
#endif
}

} // namespace

int PitchCacheThread::pointsPerTimeCheck = 512;
double PitchCacheThread::reportIntervalMs = 40.0;
std::atomic<bool> PitchCacheThread::perWorkerReadCache{true};

PitchCacheThread::PitchCacheThread(PitchUpdateThreadClient* client_, WaveViewModelDataSource* source_,
                                   int threadIndex_)
    : client(client_)
    , source(source_)
    , readCache(source_)
    , analyzer(std::make_unique<FrequencyAndPitchAnalyzer>())
    , pitchFilter(std::make_unique<tartini::Tartini3>())
    , threadIndex(threadIndex_)
{
    analyzer->setPitchFilter(pitchFilter.get());
    readSource = perWorkerReadCache.load() ? static_cast<WaveViewModelDataSource*>(&readCache) : source;
}

PitchCacheThread::~PitchCacheThread()
{
    stop();
    wait();
}

void PitchCacheThread::stop()
{
    running.exchange(false);
}

void PitchCacheThread::wait()
{
    std::unique_lock<std::mutex> lock(taskMutex);
    taskEnded.wait(lock, [this] { return !taskBusy; });
}

bool PitchCacheThread::isRunning() const
{
    std::lock_guard<std::mutex> lock(taskMutex);
    return taskBusy;
}

void PitchCacheThread::configure(const Options::AnalyzerData& settings, int windowFrames_, int hopFrames_)
{
    stop();
    wait();
    windowFrames = std::max(windowFrames_, 0);
    hopFrames = hopFrames_;
    inverseHop = hopFrames < 1 ? 0.0 : 1.0 / hopFrames;
    const int rate = source ? source->getSampleRate() : 0;
    pitchFilter->configure(rate, settings);
    analyzer->init(settings.getNumPointsPerTransform(), windowFrames, settings.windowFunction, rate, 0.0);
    windowBuffer.assign(static_cast<size_t>(windowFrames), 0.0f);
    readCache.invalidate();
}

void PitchCacheThread::setSource(WaveViewModelDataSource* newSource)
{
    stop();
    wait();
    source = newSource;
    readCache.setSource(newSource);
    readSource = perWorkerReadCache.load() ? static_cast<WaveViewModelDataSource*>(&readCache) : newSource;
}

void PitchCacheThread::recalculate(const FrameRange& newRange, unsigned int id)
{
    stop();
    wait();
    range = newRange;
    firstUnreported = range.start;
    nextSlice.store(range.start, std::memory_order_release);
    reportedEnd.store(range.start, std::memory_order_release);
    if (range.isEmpty())
        return;
    localTrack.resize(range.length(), true);
    readCache.invalidate();
    updateID = id;
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        taskBusy = true;
        running.exchange(true);
    }
    announceHandOver(this);
    QThreadPool::globalInstance()->start([this, id] {
        announceTakeOver(this);
        {
            // Everything recalculate set up before is seen from here on.
            std::lock_guard<std::mutex> lock(taskMutex);
        }
        run();
        client->onThreadFinished(id);
        // The last touch of this object: a waiter may destroy it as soon as the mutex is free.
        std::lock_guard<std::mutex> lock(taskMutex);
        taskBusy = false;
        taskEnded.notify_all();
    });
}

void PitchCacheThread::run()
{
    QElapsedTimer clock;
    clock.start();
    double lastReport = 0.0;
    float previous = 0.0f;
    int counter = 0;
    bool sent = false;
    const int w = windowFrames;
    float* window = windowBuffer.data();
    // Without a usable window or hop there is nothing to read: every slice is unvoiced.
    const bool readable = readSource && w > 0 && hopFrames > 0 && static_cast<int>(windowBuffer.size()) == w;
    for (int i = range.start; i < range.end; ++i) {
        if (!running.load(std::memory_order_relaxed))
            return;
        PitchResult result;
        if (readable) {
            readSource->readFrames(window, i * hopFrames - w, w, true, false);
            analyzer->analyzePitch(window, &result, previous);
        }
        const float pitch = static_cast<float>(result.pitch);
        localTrack.pitch[static_cast<size_t>(i - range.start)] = pitch;
        previous = pitch;
        nextSlice.store(i + 1, std::memory_order_release);
        if (++counter >= pointsPerTimeCheck) {
            counter = 0;
            const double now = clock.nsecsElapsed() / 1.0e6;
            if (now - lastReport >= reportIntervalMs) {
                sendBatch(false, !sent);
                sent = true;
                lastReport = now;
            }
        }
    }
    sendBatch(true, !sent);
}

void PitchCacheThread::sendBatch(bool isFinished, bool isFirstUpdate)
{
    const int next = nextSlice.load(std::memory_order_relaxed);
    // A later batch starts one slice early, so that the jump into its first slice is computed from
    // the slice before it.
    const int localFirst = firstUnreported - range.start - (isFirstUpdate ? 0 : 1);
    localTrack.computeCentStepsInRange(FrameRange(localFirst, next - range.start));
    reportedEnd.store(next, std::memory_order_release);
    client->onThreadNewData(isFinished, isFirstUpdate, threadIndex, updateID, firstUnreported, next);
    firstUnreported = next;
}
