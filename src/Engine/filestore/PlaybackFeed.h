#pragma once
// PlaybackFeed: the read-ahead between a file store and the audio thread that plays it.
//
// The store's block list, lead-in and file table change on the main thread while a document plays
// (recording appends, edits, undo, closing files), and reading them needs the store's mutex, which
// the main thread holds across disk I/O. So the audio thread never reads the store: a worker
// thread of this feed reads the timeline under the store's mutex (FileManager::readPlaybackBlock)
// into fixed chunks -- ahead of the play position, at the last seek target and at the loop start --
// and the audio thread only copies out of chunks that are ready. Its side takes no lock, reads no
// disk, allocates nothing and logs nothing.
//
// Each chunk holds chunkFrames frames starting at a multiple of chunkFrames, and an atomic state:
// Empty, Filling (the worker owns it), Ready, Reading (the audio thread owns it). The audio thread
// takes a chunk with Ready -> Reading and gives it back with Reading -> Ready; the worker takes one
// with Empty/Ready -> Filling, so it never overwrites a chunk being read. A change of the audio
// (DataManager::getRevision) or a longer timeline makes chunks stale: the worker reads a fresh copy
// into a spare chunk first and frees the stale one afterwards, so playback never waits for it.
//
// A position whose chunk is not ready yet (the worker is behind) gives silence without advancing
// the position: the audio is delayed, never skipped; getMissCount counts these buffers.
//
// Units: frames of the store's timeline; samples interleaved at the store's playback channel count.
//
// Threads: start, stop, hint and setLoopStart on the main thread; read on one audio thread; the
// worker thread between start and stop. stop waits for the worker (bounded, logged when it runs out).
// A restart resizes the chunks while the audio thread may still be inside read (a fade-out still
// playing this feed): start closes a gate that new reads answer with silence (without advancing),
// waits for the read in progress to leave -- a copy of at most one buffer -- and opens it again
// once the chunks are ready. The audio thread never waits for it.

#include <QThread>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class FileManager;

class PlaybackFeed
{
public:
    static constexpr int chunkFrames = 4096;
    /// Chunks kept ahead of the play position; the rest serve seek and loop targets and spares.
    static constexpr int aheadChunks = 10;
    static constexpr int chunkCount = 20;
    /// How long the worker sleeps between passes when nobody wakes it, in milliseconds.
    static constexpr int passIntervalMs = 5;
    /// How long stop waits for the worker before it logs a warning, in milliseconds.
    static constexpr int stopWaitMs = 2000;

    /// Over `store` (not owned; must outlive the feed).
    explicit PlaybackFeed(FileManager* store);
    ~PlaybackFeed();
    PlaybackFeed(const PlaybackFeed&) = delete;
    PlaybackFeed& operator=(const PlaybackFeed&) = delete;

    /// Main thread. Sizes the chunks for the store's playback channels, reads the chunks at
    /// `frame` before it returns (so the first buffers need no wait) and starts the worker.
    /// A running feed is restarted. False when the store has no playback format.
    bool start(int frame);
    /// Main thread. Stops the worker; the chunks are forgotten.
    void stop();
    bool isRunning() const { return running.load(std::memory_order_acquire); }
    /// Main thread: playback will jump to `frame` soon (a seek); its chunks are read first.
    void hint(int frame);
    /// Main thread: where a loop jumps back to (-1: no loop); its chunks are kept ready.
    void setLoopStart(int frame);

    /// Audio thread: sampleCount interleaved samples from *position on, as
    /// PlaybackDataSource::renderPlayback: advances *position, zeros past the audio, true while
    /// *position lies before the end of playback.
    bool read(float* dst, int sampleCount, int* position);
    /// Buffers that found their chunk not ready (any thread).
    int64_t getMissCount() const { return misses.load(std::memory_order_relaxed); }

private:
    enum ChunkState : int { Empty = 0, Filling = 1, Ready = 2, Reading = 3 };
    struct Chunk
    {
        std::atomic<int> state{Empty};
        std::atomic<int> start{-1};
        std::atomic<uint64_t> stamp{0}; // fill order: the highest stamp of a start is the freshest
        uint64_t revision = 0;          // worker only
        int filledEnd = 0;              // worker only: the audio end when it was read
        std::vector<float> samples;
    };

    void run();
    /// One pass of the worker: brings the wanted chunks up to date. False when it could not
    /// make progress for want of a free chunk.
    void fillPass();
    bool isFresh(const Chunk& chunk, uint64_t revision, int audioEnd) const;
    void fill(Chunk& chunk, int start);
    /// Audio thread: a Ready chunk holding `start` (the freshest), now Reading; null when none.
    Chunk* acquire(int start);
    /// Audio thread, inside the gate: the body of read.
    bool readChunks(float* dst, int sampleCount, int* position);

    /// Main thread: no read is inside the chunks when this returns, and new reads play silence
    /// until openGate.
    void closeGate();
    void openGate();

    FileManager* store; // not owned
    std::atomic<int> channels{0}; // changed only while the gate is closed
    std::array<Chunk, chunkCount> chunks;
    std::atomic<bool> running{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> gateClosed{false};
    std::atomic<int> readers{0}; // reads inside the chunks now (0 or 1)
    std::atomic<int> playPos{0};
    std::atomic<int> hintFrame{-1};
    std::atomic<int> loopStart{-1};
    std::atomic<int> audioEnd{0};
    std::atomic<int> playEnd{0};
    std::atomic<int64_t> misses{0};
    uint64_t nextStamp = 0; // worker (and start, before the worker runs)
    std::mutex wakeMutex;   // worker and main thread only
    std::condition_variable wake;
    std::unique_ptr<QThread> worker;
};
