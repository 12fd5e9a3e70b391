#include "Engine/analysis/PitchCache.h"

#include "Engine/analysis/PitchCacheThread.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/audio/WaveViewModelDataSource.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>

PitchCache::PitchCache(WaveViewModelDataSource* source_, int threadCount, Client* client_, QObject* parent)
    : QObject(parent)
    , source(source_)
    , pitchFilter(std::make_unique<tartini::Tartini3>())
    , analyzer(std::make_unique<FrequencyAndPitchAnalyzer>())
    , client(client_)
{
    analyzer->setPitchFilter(pitchFilter.get());
    int count = threadCount;
    if (count == 0)
        count = static_cast<int>(std::round(0.6 * QThread::idealThreadCount()));
    if (count < 2)
        count = 1;

    finishTimer.setSingleShot(true);
    finishTimer.setInterval(kFinishDelayMs);
    connect(this, &PitchCache::updateThreadHasNewData, this, &PitchCache::mergeThreadData);
    connect(this, &PitchCache::threadHasFinished, this, &PitchCache::startFinishTimer);
    connect(&finishTimer, &QTimer::timeout, this, &PitchCache::checkUpdateFinished);

    workers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        workers.push_back(std::make_unique<PitchCacheThread>(this, source, i));
    track.resize(0, true);
}

PitchCache::~PitchCache()
{
    stopping.store(true);
    disconnect(this, &PitchCache::updateThreadHasNewData, this, &PitchCache::mergeThreadData);
    disconnect(this, &PitchCache::threadHasFinished, this, &PitchCache::startFinishTimer);
    disconnect(&finishTimer, &QTimer::timeout, this, &PitchCache::checkUpdateFinished);
    if (updateRunning) {
        updateRunning = false;
        emit updateFinished();
    }
    // Join the workers before anything they might still report to goes away.
    stopWorkers();
    workers.clear();
}

int PitchCache::sourceFrames() const
{
    return source ? std::max(source->getFrameCount(), 0) : 0;
}

int PitchCache::sliceCountFor(int frames) const
{
    if (hop < 1)
        return 0;
    return std::max(frames / hop, -1) + 1;
}

void PitchCache::invalidateMedian()
{
    medianRange = FrameRange(-1, -1);
    medianResult = -1.0;
}

void PitchCache::resetVibratoState(int sliceCount)
{
    vibrato.restart(sliceCount);
}

void PitchCache::analyzeVibratoAll()
{
    track.analyzeAll(vibrato, vibratoSettings, track.size(), slicesPerSecond);
}

bool PitchCache::setAnalyzerData(const Options::AnalyzerData& newSettings,
                                 const Options::VibratoDisplaySettings& newVibrato, bool force)
{
    const int frames = sourceFrames();
    const double rate = source ? source->getSampleRate() : 0;
    if (!force && settings.pitchSettingsEqual(newSettings) && vibratoSettings == newVibrato
        && analyzer->getSampleRate() == rate && static_cast<int>(windowBuffer.size()) == analyzer->getFrameCount()
        && hop > 0 && track.size() == sliceCountFor(frames))
        return false;

    // The workers must not compute with the old settings while the new ones go in.
    stopWorkers();
    settings = newSettings;
    settings.configureForPitch(static_cast<int>(rate));
    vibratoSettings = newVibrato;
    pitchFilter->configure(static_cast<int>(rate), settings);
    analyzer->configure(settings, 0, rate);

    const int newWindow = analyzer->getFrameCount();
    const int newHop = static_cast<int>(std::round(rate / std::max(settings.vibratoTimeResolution, 1.0)));
    for (auto& worker : workers)
        worker->configure(settings, newWindow, newHop);

    // The geometry is read by the queries on other threads: it changes with the track.
    std::unique_lock<std::shared_mutex> locker(lock);
    sampleRate = rate;
    inverseSampleRate = rate < 1.0 ? 0.0 : 1.0 / rate;
    windowLength = newWindow;
    hop = newHop;
    slicesPerSecond = hop > 0 ? rate / hop : 0.0;
    secondsPerSlice = rate > 0.0 ? hop / rate : 0.0;
    inverseHop = hop < 1 ? 0.0 : 1.0 / hop;
    pitchWindowSize = pitchFilter->getWindowSize();
    windowBuffer.assign(static_cast<size_t>(windowLength), 0.0f);
    halfWindowSlices = hop > 0 ? (windowLength / 2) / hop : 0;
    track.resize(sliceCountFor(frames), true);
    invalidateMedian();
    resetVibratoState(track.size());
    return true;
}

void PitchCache::setDataSource(WaveViewModelDataSource* newSource, bool recomputeNow)
{
    stopWorkers();
    for (auto& worker : workers)
        worker->setSource(newSource);
    source = newSource;
    {
        std::unique_lock<std::shared_mutex> locker(lock);
        resetVibratoState(sliceCountFor(sourceFrames()));
    }
    if (recomputeNow)
        recompute(false);
}

bool PitchCache::recompute(bool keepIfSizeMatches)
{
    invalidateMedian();
    const int count = sliceCountFor(sourceFrames());
    if (keepIfSizeMatches && track.size() == count) {
        std::unique_lock<std::shared_mutex> locker(lock);
        track.computeCentSteps(0);
        analyzeVibratoAll();
        return true;
    }
    {
        std::unique_lock<std::shared_mutex> locker(lock);
        track.resize(count, true);
    }
    startUpdate(FrameRange(0, count));
    return true;
}

void PitchCache::startUpdate(FrameRange range)
{
    if (pendingWorkers > 0 && range != lastRequestedRange) {
        range.start = std::min(range.start, lastRequestedRange.start);
        range.end = std::max(range.end, lastRequestedRange.end);
    }
    range.end = std::min(std::max(range.end, 0), track.size());
    range.start = std::min(std::max(range.start, 0), range.end);
    if (range.start >= range.end) {
        std::unique_lock<std::shared_mutex> locker(lock);
        resetVibratoState(track.size());
        analyzeVibratoAll();
        return;
    }

    lastRequestedRange = range;
    {
        std::unique_lock<std::shared_mutex> locker(lock);
        track.zeroRange(range.start, range.end);
        vibrato.zeroMeans(range);
    }
    const int count = static_cast<int>(workers.size());
    range.divide(count, workerRanges);
    int pieces = 0;
    for (const FrameRange& piece : workerRanges)
        pieces += piece.isEmpty() ? 0 : 1;
    pendingWorkers = pieces;
    const uint id = updateID.fetch_add(1) + 1;
    for (int k = 0; k < count; ++k) {
        const FrameRange& piece = workerRanges[static_cast<size_t>(k)];
        if (piece.isEmpty()) {
            workers[static_cast<size_t>(k)]->stop();
            workers[static_cast<size_t>(k)]->wait();
        } else {
            workers[static_cast<size_t>(k)]->recalculate(piece, id);
        }
    }
    if (!updateRunning) {
        updateRunning = true;
        emit updateStarted();
    }
}

void PitchCache::onThreadNewData(bool isFinished, bool isFirstUpdate, int threadIndex, uint id, int startSlice,
                                 int endSlice)
{
    if (stopping.load() || id != updateID.load())
        return;
    emit updateThreadHasNewData(isFinished, isFirstUpdate, threadIndex, id, startSlice, endSlice);
}

void PitchCache::onThreadFinished(uint id)
{
    if (stopping.load())
        return;
    emit threadHasFinished(id);
}

void PitchCache::mergeThreadData(bool isFinished, bool isFirstUpdate, int threadIndex, uint id, int startSlice,
                                 int endSlice)
{
    if (id != updateID.load() || threadIndex < 0 || threadIndex >= static_cast<int>(workers.size()))
        return;
    const PitchCacheThread& worker = *workers[static_cast<size_t>(threadIndex)];
    const FrameRange workerRange = worker.getRange();
    bool completed = false;
    {
        std::unique_lock<std::shared_mutex> locker(lock);
        // The batch's slices were written before the worker published their end.
        const int reported = worker.acquireReportedEnd();
        int start = isFirstUpdate ? startSlice : std::max(startSlice, 1) - 1;
        int end = endSlice;
        if (start < 0) {
            // The worker's whole computed range, as far as it has handed it over.
            start = workerRange.start;
            end = reported;
        }
        const PitchTrack& local = worker.getLocalTrack();
        const int localStart = start - workerRange.start;
        const int localEnd = end - workerRange.start;
        const bool fits = start >= workerRange.start && end <= reported && localEnd <= local.size()
            && localEnd <= static_cast<int>(local.centStep.size()) && end <= track.size() && start <= end;
        if (!fits)
            return;
        std::copy(local.pitch.begin() + localStart, local.pitch.begin() + localEnd, track.pitch.begin() + start);
        std::copy(local.centStep.begin() + localStart, local.centStep.begin() + localEnd,
                  track.centStep.begin() + start);
        // The floored pitch follows the pitch it was taken from.
        track.floored.resize(track.pitch.size(), PitchTrack::pitchFloor);
        for (int k = start; k < end; ++k)
            track.floored[static_cast<size_t>(k)] = std::max(track.pitch[static_cast<size_t>(k)], PitchTrack::pitchFloor);

        if (isFinished && --pendingWorkers <= 0) {
            pendingWorkers = 0;
            track.updateCentStepsAt(workerRanges);
            resetVibratoState(track.size());
            analyzeVibratoAll();
            completed = true;
        }
    }
    // Outside the lock: the client saves the pitch file, and the views that hear the signal read
    // the track; both take the lock themselves.
    if (completed && client)
        client->pitchCacheCompleted();
    emit updatedPitchCache();
}

void PitchCache::startFinishTimer()
{
    finishTimer.start();
}

bool PitchCache::isAnyWorkerRunning() const
{
    return std::any_of(workers.begin(), workers.end(), [](const auto& worker) { return worker->isRunning(); });
}

void PitchCache::checkUpdateFinished()
{
    if (!updateRunning || isAnyWorkerRunning())
        return;
    // The timer can come due before the workers' last reports, queued to this object, were taken
    // over: merge them first, so that whoever hears of the finish reads the whole track.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (!updateRunning)
        return;
    updateRunning = false;
    emit updateFinished();
}

void PitchCache::stopWorkers()
{
    for (auto& worker : workers)
        worker->stop();
    for (auto& worker : workers)
        worker->wait();
}

void PitchCache::waitForWorkers()
{
    for (auto& worker : workers)
        worker->wait();
    // The workers' reports are queued to this object's thread: take them over now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    checkUpdateFinished();
}

FrameRange PitchCache::slicesOfFrames(const FrameRange& frames, int sliceCount) const
{
    if (hop < 1)
        return FrameRange();
    // The slices whose windows [i*H - W, i*H) overlap [a, b).
    // The windows [i*H - W, i*H) that overlap [a, b): i > a / H and i < (W + b) / H.
    const auto ceilDiv = [](int64_t x, int64_t h) { return x >= 0 ? (x + h - 1) / h : -((-x) / h); };
    const int64_t a = frames.start;
    int64_t first = ceilDiv(a, hop);
    if (first * hop == a)
        ++first;
    const int64_t end = ceilDiv(int64_t(windowLength) + frames.end, hop);
    const int64_t s = std::clamp<int64_t>(first, 0, sliceCount);
    const int64_t e = std::clamp<int64_t>(end, 0, sliceCount);
    return FrameRange(static_cast<int>(s), static_cast<int>(std::max(s, e)));
}

void PitchCache::dataChangedFrom(int frame)
{
    invalidateMedian();
    const int frames = sourceFrames();
    if (frames > 0) {
        const int count = sliceCountFor(frames);
        {
            std::unique_lock<std::shared_mutex> locker(lock);
            track.resize(count, false);
        }
        startUpdate(slicesOfFrames(FrameRange(frame, frames), count));
        return;
    }
    {
        std::unique_lock<std::shared_mutex> locker(lock);
        track.resize(sliceCountFor(frames), true);
        resetVibratoState(track.size());
    }
    recompute(false);
}

void PitchCache::dataChangedInRange(const FrameRange& range)
{
    invalidateMedian();
    const int count = sliceCountFor(sourceFrames());
    {
        std::unique_lock<std::shared_mutex> locker(lock);
        track.resize(count, false);
    }
    if (!range.isEmpty())
        startUpdate(slicesOfFrames(range, count));
}

void PitchCache::appendRecordedData()
{
    const int newCount = sliceCountFor(sourceFrames());
    std::unique_lock<std::shared_mutex> locker(lock);
    const int oldCount = track.size();
    if (newCount > oldCount) {
        // Room in large steps: a steady take does not allocate in the ticks between them.
        const int step = static_cast<int>(std::lround(recordingReserveSeconds * slicesPerSecond));
        track.reserveAhead(newCount - oldCount, step);
        vibrato.reserveAhead(oldCount, newCount - oldCount, step);
    }
    if (newCount != oldCount)
        track.resize(newCount, false);
    if (newCount <= oldCount || windowLength <= 0 || !source)
        return;
    float previous = oldCount > 0 ? track.pitch[static_cast<size_t>(oldCount) - 1] : 0.0f;
    for (int i = oldCount; i < newCount; ++i) {
        source->readFrames(windowBuffer.data(), i * hop - windowLength, windowLength, true, false);
        PitchResult result;
        analyzer->analyzePitch(windowBuffer.data(), &result, previous);
        previous = static_cast<float>(result.pitch);
        track.pitch[static_cast<size_t>(i)] = previous;
    }
    track.computeCentSteps(std::max(oldCount - 1, 0));
    track.analyzeIncremental(vibrato, vibratoSettings, newCount, oldCount == 1 ? 0 : oldCount, slicesPerSecond);
}

void PitchCache::resetVibratoAnalysis()
{
    std::unique_lock<std::shared_mutex> locker(lock);
    resetVibratoState(sliceCountFor(sourceFrames()));
}
