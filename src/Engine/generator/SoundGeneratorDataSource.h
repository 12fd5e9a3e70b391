#pragma once
// SoundGeneratorDataSource: a tone-generator profile as an endless playback source: it loops the
// sound and serves any number of samples per read from 4096-sample generator blocks. A pitch
// change requested from another thread (requestFundamental) is published atomically and taken
// over by the next read, between two blocks, so it never interleaves with a block being made.
//
// Threads: start/restart/setOptions on the controlling thread under the player's mutex;
// renderPlayback on the player's audio thread under that mutex; requestFundamental from any
// thread without a lock. A read allocates nothing.

#include "Engine/audio/PlaybackDataSource.h"
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorJob.h"
#include "platform/vector/aligned_allocator.h"

#include <atomic>
#include <cstdint>

namespace Options {
class ToneGeneratorOptions;
}

class SoundGeneratorDataSource : public PlaybackDataSource
{
public:
    /// options: the profile played (not owned; read by start and by a pitch change).
    explicit SoundGeneratorDataSource(const Options::ToneGeneratorOptions* options);

    /// Prepares a fresh pass with the profile's seed and rate; no block pending.
    void start();
    /// Back to the start of the sound; no block pending.
    void restart();
    /// Asks the generator for a new pitch (Hz), taken over at the next read. Any thread.
    void requestFundamental(double from, double to);
    void setMaxOvertones(unsigned n) { generator.setMaxOvertones(n); }
    /// The per-sample fundamental frequency (Hz) of the last read, at most `capacity` values.
    void enableFrequencyTrack(bool on, unsigned capacity = 65536);
    const aligned_vector<float>& getFrequencyTrack() const { return track; }
    void clearFrequencyTrack() { track.clear(); }
    SoundGenerator& getGenerator() { return generator; }

    int getFrameCount() override { return 2147483647; }
    int getSampleRate() override;
    /// Always true: the sound loops without end.
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override;
    /// Serves count samples; false only when the generator cannot continue a non-looping pass.
    bool readNext(float* dst, int count, int* position);

private:
    void takePendingFundamental();

    const Options::ToneGeneratorOptions* options; // not owned
    SoundGenerator generator;
    SoundGeneratorJob job;
    aligned_vector<float> track;
    bool trackOn = false;
    unsigned left = 0;
    unsigned readPosition = 0;
    // Two floats (from, to in Hz) packed into one word; 0 means none pending.
    std::atomic<uint64_t> pendingFundamental{0};
};
