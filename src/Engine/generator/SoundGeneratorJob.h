#pragma once
// SoundGeneratorJob: runs a SoundGenerator block by block into a float buffer (the output copy),
// reports progress in percent to a WaveViewLoadListener (which may cancel) and normalises after
// the filter stage (magnitudeType 0); whatever the profile, no block peaks above
// SoundGenerator::peakCeiling, just below full scale. The insert command writes each block to the
// sound file; the playback data source pulls blocks on demand.
//
// Threads: the thread that owns the generator. The cancel flag is the generator's atomic
// running flag. The output copy is sized at start() to the generator's capacity, so a block
// never allocates.

#include "platform/vector/aligned_allocator.h"

#include <cstdint>

class SoundGenerator;
class WaveViewLoadListener;
namespace Options {
class ToneGeneratorOptions;
}

class SoundGeneratorJob
{
public:
    /// fixedBlock: the generator renders 4096-sample blocks (live playback).
    SoundGeneratorJob(SoundGenerator* generator, bool fixedBlock);

    static constexpr unsigned liveBlockSize = 4096;

    /// Prepares a pass; sampleRate 0 takes the profile's.
    void start(const Options::ToneGeneratorOptions& options, uint32_t seed, double sampleRate);
    /// Zeroes the output copy and rewinds the generator.
    void restart();
    /// One block into the output copy; its length, 0 at the end of the pass or after a cancel.
    unsigned generateNextBlock(WaveViewLoadListener* progress);
    const float* getOutput() const { return output.data(); }
    /// Whether the rendered pass must still be scaled by getGain afterwards. Never in this
    /// design: every block is normalised as it is rendered (generateNextBlock).
    bool needsGainPass() const { return false; }
    /// The factor of that pass (1: none).
    double getGain() const { return 1.0; }
    SoundGenerator* getGenerator() const { return generator; }

private:
    SoundGenerator* generator; // not owned
    aligned_vector<float> output;
    bool fixedBlock;
};
