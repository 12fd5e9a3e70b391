#include "Engine/filestore/PlaybackFeed.h"

#include "Engine/filestore/FileManager.h"
#include "core/Logger.h"

#include <QtCore/qtsan_impl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

int chunkStartOf(int frame)
{
    frame = std::max(frame, 0);
    return frame - frame % PlaybackFeed::chunkFrames;
}

} // namespace

PlaybackFeed::PlaybackFeed(FileManager* store) : store(store) {}

PlaybackFeed::~PlaybackFeed()
{
    stop();
}

bool PlaybackFeed::start(int frame)
{
    stop();
    const PlaybackBlockInfo info = store->readPlaybackBlock(nullptr, 0, 0);
    if (info.channels <= 0)
        return false;
    closeGate();
    channels.store(info.channels, std::memory_order_relaxed);
    for (Chunk& chunk : chunks) {
        chunk.samples.assign(static_cast<size_t>(chunkFrames) * static_cast<size_t>(info.channels), 0.0f);
        chunk.state.store(Empty, std::memory_order_relaxed);
        chunk.start.store(-1, std::memory_order_relaxed);
        chunk.stamp.store(0, std::memory_order_relaxed);
    }
    audioEnd.store(info.audioEnd, std::memory_order_release);
    playEnd.store(info.playEnd, std::memory_order_release);
    playPos.store(std::max(frame, 0), std::memory_order_release);
    hintFrame.store(-1, std::memory_order_release);
    misses.store(0, std::memory_order_relaxed);
    stopRequested.store(false, std::memory_order_release);
    // The first chunks are read here so that the first buffers of the player find them.
    for (int i = 0; i < 2; ++i) {
        const int start = chunkStartOf(frame) + i * chunkFrames;
        if (start >= info.audioEnd)
            break;
        fill(chunks[static_cast<size_t>(i)], start);
    }
    running.store(true, std::memory_order_release);
    openGate();
    worker.reset(QThread::create([this] { run(); }));
    worker->setObjectName(QStringLiteral("PlaybackFeed"));
    worker->start(QThread::HighPriority);
    return true;
}

void PlaybackFeed::stop()
{
    if (!worker)
        return;
    {
        std::lock_guard<std::mutex> lock(wakeMutex);
        stopRequested.store(true, std::memory_order_release);
    }
    wake.notify_all();
    if (!worker->wait(QDeadlineTimer(stopWaitMs))) {
        logf(LogLevel::Warning, "PlaybackFeed: the read-ahead thread did not stop within %i ms; waiting on",
             stopWaitMs);
        // Its chunks and the store are still in use: freeing them now would crash.
        worker->wait();
    }
    QtTsan::futexAcquire(this); // the worker's last pass happens before what follows (see run)
    worker.reset();
    running.store(false, std::memory_order_release);
}

void PlaybackFeed::closeGate()
{
    // Sequentially consistent with read's entry: either the read sees the gate closed, or this
    // sees the read counted and waits until it left.
    gateClosed.store(true, std::memory_order_seq_cst);
    while (readers.load(std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
}

void PlaybackFeed::openGate()
{
    gateClosed.store(false, std::memory_order_release);
}

void PlaybackFeed::hint(int frame)
{
    hintFrame.store(frame, std::memory_order_release);
    wake.notify_all();
}

void PlaybackFeed::setLoopStart(int frame)
{
    loopStart.store(frame, std::memory_order_release);
    wake.notify_all();
}

void PlaybackFeed::run()
{
    while (!stopRequested.load(std::memory_order_acquire)) {
        fillPass();
        std::unique_lock<std::mutex> lock(wakeMutex);
        wake.wait_for(lock, std::chrono::milliseconds(passIntervalMs),
                      [this] { return stopRequested.load(std::memory_order_acquire); });
    }
    // stop() learns that this thread ended through QThread::wait, inside the Qt library and out of
    // ThreadSanitizer's sight; without this release the chunks and the store, read by the last
    // pass, would look freed under the worker's feet. (A no-op in other builds.)
    QtTsan::futexRelease(this);
}

bool PlaybackFeed::isFresh(const Chunk& chunk, uint64_t revision, int end) const
{
    if (chunk.revision != revision)
        return false;
    // A chunk read while the timeline ended inside it holds zeros where audio arrived since.
    const int chunkEnd = chunk.start.load(std::memory_order_relaxed) + chunkFrames;
    return chunk.filledEnd >= chunkEnd || end <= chunk.filledEnd;
}

void PlaybackFeed::fill(Chunk& chunk, int start)
{
    // The chunk is Filling (or the worker has not started): nobody else touches its samples.
    const PlaybackBlockInfo info = store->readPlaybackBlock(chunk.samples.data(), chunkFrames, start);
    chunk.revision = info.revision;
    chunk.filledEnd = info.audioEnd;
    chunk.start.store(start, std::memory_order_relaxed);
    chunk.stamp.store(++nextStamp, std::memory_order_relaxed);
    audioEnd.store(info.audioEnd, std::memory_order_release);
    playEnd.store(info.playEnd, std::memory_order_release);
    chunk.state.store(Ready, std::memory_order_release);
}

void PlaybackFeed::fillPass()
{
    const PlaybackBlockInfo info = store->readPlaybackBlock(nullptr, 0, 0);
    audioEnd.store(info.audioEnd, std::memory_order_release);
    playEnd.store(info.playEnd, std::memory_order_release);

    // Wanted chunk starts, most urgent first: the play position and what follows, the seek
    // target, the loop start.
    std::array<int, aheadChunks + 4> wanted{};
    int count = 0;
    auto want = [&](int start) {
        if (start < 0 || start >= info.audioEnd)
            return;
        if (std::find(wanted.begin(), wanted.begin() + count, start) != wanted.begin() + count)
            return;
        if (count < static_cast<int>(wanted.size()))
            wanted[static_cast<size_t>(count++)] = start;
    };
    const int play = chunkStartOf(playPos.load(std::memory_order_acquire));
    want(play);
    want(play + chunkFrames);
    for (int target : {hintFrame.load(std::memory_order_acquire), loopStart.load(std::memory_order_acquire)})
        if (target >= 0) {
            want(chunkStartOf(target));
            want(chunkStartOf(target) + chunkFrames);
        }
    for (int i = 2; i < aheadChunks; ++i)
        want(play + i * chunkFrames);
    auto isWanted = [&](int start) { return std::find(wanted.begin(), wanted.begin() + count, start) != wanted.begin() + count; };

    for (int w = 0; w < count && !stopRequested.load(std::memory_order_acquire); ++w) {
        const int start = wanted[static_cast<size_t>(w)];
        bool fresh = false;
        for (Chunk& chunk : chunks) {
            const int state = chunk.state.load(std::memory_order_acquire);
            if ((state == Ready || state == Reading) && chunk.start.load(std::memory_order_relaxed) == start &&
                isFresh(chunk, info.revision, info.audioEnd))
                fresh = true;
        }
        if (fresh)
            continue;
        // A free chunk, or one that holds something nobody wants now; never a stale copy of a
        // wanted start, which keeps playing until the fresh copy is there.
        Chunk* victim = nullptr;
        for (Chunk& chunk : chunks) {
            int expected = Empty;
            if (chunk.state.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel)) {
                victim = &chunk;
                break;
            }
        }
        for (size_t i = 0; !victim && i < chunks.size(); ++i) {
            Chunk& chunk = chunks[i];
            int expected = Ready;
            if (!isWanted(chunk.start.load(std::memory_order_relaxed)) &&
                chunk.state.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel))
                victim = &chunk;
        }
        if (!victim)
            return;
        fill(*victim, start);
        // Older copies of the same start are not needed any more.
        for (Chunk& chunk : chunks) {
            int expected = Ready;
            if (&chunk != victim && chunk.start.load(std::memory_order_relaxed) == start &&
                chunk.state.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel)) {
                chunk.start.store(-1, std::memory_order_relaxed);
                chunk.state.store(Empty, std::memory_order_release);
            }
        }
    }
}

PlaybackFeed::Chunk* PlaybackFeed::acquire(int start)
{
    Chunk* best = nullptr;
    uint64_t bestStamp = 0;
    for (Chunk& chunk : chunks) {
        if (chunk.state.load(std::memory_order_acquire) != Ready ||
            chunk.start.load(std::memory_order_relaxed) != start)
            continue;
        const uint64_t stamp = chunk.stamp.load(std::memory_order_relaxed);
        if (!best || stamp > bestStamp) {
            best = &chunk;
            bestStamp = stamp;
        }
    }
    if (!best)
        return nullptr;
    int expected = Ready;
    if (!best->state.compare_exchange_strong(expected, Reading, std::memory_order_acq_rel))
        return nullptr; // the worker took it meanwhile
    if (best->start.load(std::memory_order_relaxed) != start) {
        best->state.store(Ready, std::memory_order_release);
        return nullptr;
    }
    return best;
}

bool PlaybackFeed::read(float* dst, int sampleCount, int* position)
{
    readers.fetch_add(1, std::memory_order_seq_cst);
    if (gateClosed.load(std::memory_order_seq_cst)) {
        // A restart is resizing the chunks: silence, and the position stays where it is.
        readers.fetch_sub(1, std::memory_order_release);
        if (sampleCount > 0)
            std::fill_n(dst, sampleCount, 0.0f);
        misses.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    const bool more = readChunks(dst, sampleCount, position);
    readers.fetch_sub(1, std::memory_order_release);
    return more;
}

bool PlaybackFeed::readChunks(float* dst, int sampleCount, int* position)
{
    const int c = channels.load(std::memory_order_relaxed);
    int pos = *position;
    if (c <= 0 || sampleCount <= 0 || !isRunning()) {
        if (sampleCount > 0)
            std::fill_n(dst, sampleCount, 0.0f);
        return false;
    }
    const int wanted = sampleCount / c;
    const int end = audioEnd.load(std::memory_order_acquire);
    const int extra = playEnd.load(std::memory_order_acquire);
    int done = 0;
    bool missed = false;
    while (done < wanted && pos < end) {
        const int start = chunkStartOf(pos);
        Chunk* chunk = acquire(start);
        if (!chunk) {
            missed = true;
            break;
        }
        const int n = std::min({wanted - done, start + chunkFrames - pos, end - pos});
        std::memcpy(dst + static_cast<size_t>(done) * static_cast<size_t>(c),
                    chunk->samples.data() + static_cast<size_t>(pos - start) * static_cast<size_t>(c),
                    sizeof(float) * static_cast<size_t>(n) * static_cast<size_t>(c));
        chunk->state.store(Ready, std::memory_order_release);
        pos += n;
        done += n;
    }
    std::fill(dst + static_cast<size_t>(done) * static_cast<size_t>(c), dst + sampleCount, 0.0f);
    if (missed) {
        misses.fetch_add(1, std::memory_order_relaxed);
    } else if (pos >= end && pos < extra) {
        pos += std::min(wanted - done, extra - pos);
    }
    *position = pos;
    playPos.store(pos, std::memory_order_release);
    return missed || pos < std::max(extra, end);
}
