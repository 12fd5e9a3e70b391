#include "Engine/generator/SoundGeneratorDataSource.h"

#include "Engine/settings/ToneGeneratorOptions.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cstring>

SoundGeneratorDataSource::SoundGeneratorDataSource(const Options::ToneGeneratorOptions* options)
    : options(options), job(&generator, true)
{
    generator.setLoop(true);
}

int SoundGeneratorDataSource::getSampleRate()
{
    return static_cast<int>(options->sampleRate);
}

void SoundGeneratorDataSource::start()
{
    pendingFundamental.store(0);
    job.start(*options, static_cast<uint32_t>(options->rngSeedValue), options->sampleRate);
    left = 0;
    readPosition = 0;
}

void SoundGeneratorDataSource::restart()
{
    job.restart();
    left = 0;
    readPosition = 0;
}

void SoundGeneratorDataSource::enableFrequencyTrack(bool on, unsigned capacity)
{
    trackOn = on;
    generator.enableFrequencyTrack(on);
    track.clear();
    if (on)
        track.reserve(capacity);
}

void SoundGeneratorDataSource::requestFundamental(double from, double to)
{
    const float pair[2] = {static_cast<float>(from), static_cast<float>(to)};
    uint64_t word = 0;
    std::memcpy(&word, pair, sizeof word);
    pendingFundamental.store(word, std::memory_order_release);
}

void SoundGeneratorDataSource::takePendingFundamental()
{
    const uint64_t word = pendingFundamental.exchange(0, std::memory_order_acquire);
    if (word == 0)
        return;
    float pair[2];
    std::memcpy(pair, &word, sizeof word);
    generator.changeFundamentalTo(generator.getOptions().isConstantPitch(), pair[0], pair[1]);
}

bool SoundGeneratorDataSource::readNext(float* dst, int count, int* position)
{
    if (trackOn)
        track.clear();
    if (count <= 0)
        return true;
    unsigned wanted = static_cast<unsigned>(count);
    bool restarted = false;
    while (wanted > 0) {
        if (left == 0) {
            takePendingFundamental();
            left = job.generateNextBlock(nullptr);
            readPosition = 0;
            if (left == 0) {
                if (!generator.getLoop())
                    return false;
                if (restarted) {
                    // An empty or cancelled sound: silence rather than a spin.
                    vec::zero(dst, static_cast<int>(wanted));
                    *position += static_cast<int>(wanted);
                    return true;
                }
                generator.restart();
                restarted = true;
                continue;
            }
            restarted = false;
        }
        const unsigned f = std::min(wanted, left);
        vec::copy(job.getOutput() + readPosition, dst, static_cast<int>(f));
        if (trackOn) {
            const aligned_vector<double>& frequencies = generator.getFrequencyTrack();
            for (unsigned i = 0; i < f && track.size() < track.capacity() && readPosition + i < frequencies.size(); ++i)
                track.push_back(static_cast<float>(frequencies[readPosition + i]));
        }
        readPosition += f;
        left -= f;
        dst += f;
        wanted -= f;
        *position += static_cast<int>(f);
    }
    return true;
}

bool SoundGeneratorDataSource::renderPlayback(float* buffer, unsigned sampleCount, int* position)
{
    return readNext(buffer, static_cast<int>(sampleCount), position);
}
