#pragma once
// FakeSampleSource: a PlaybackDataSource over samples held in memory (mono, or interleaved with
// more channels), for the analysis models. Records every read (start, count, mixed to mono) and
// can grow while it is read, as a recording does. Reads outside the samples give zeros.
// Thread-safe: appends and reads take its mutex.

#include "Engine/audio/PlaybackDataSource.h"
#include "core/FrameRange.h"
#include "platform/vector/aligned_allocator.h"

#include <algorithm>
#include <mutex>
#include <vector>

class FakeSampleSource : public PlaybackDataSource
{
public:
    struct Read
    {
        int start = 0;
        int count = 0;
        bool mono = false;
    };

    explicit FakeSampleSource(int rate = 44100, int channelCount = 1) : rate(rate), channelCount(channelCount) {}

    /// Room for `values` samples, so that appends do not allocate (an audio thread may append).
    void reserve(std::size_t values)
    {
        std::lock_guard lock(mutex);
        samples.reserve(values);
    }
    /// Appends interleaved frames (channelCount values each).
    void append(const std::vector<float>& values)
    {
        std::lock_guard lock(mutex);
        samples.insert(samples.end(), values.begin(), values.end());
    }
    /// The same from a plain array, without allocating while the reserve lasts.
    void append(const float* values, std::size_t count)
    {
        std::lock_guard lock(mutex);
        samples.insert(samples.end(), values, values + count);
    }
    std::vector<Read> takeReads()
    {
        std::lock_guard lock(mutex);
        std::vector<Read> out;
        out.swap(reads);
        return out;
    }

    int getFrameCount() override
    {
        std::lock_guard lock(mutex);
        return static_cast<int>(samples.size()) / channelCount;
    }
    int getSampleRate() override { return rate; }
    int getChannelCount() override { return channelCount; }
    int getReadChannelCount() override { return channelCount; }
    bool renderPlayback(float*, unsigned, int*) override { return false; }

    /// Every read must land inside one of the watched buffers (as it is at the read); misses are
    /// counted.
    void watch(const aligned_vector<float>* buffer) { watched.push_back(buffer); }
    int outOfBounds = 0;

    void readFrames(float* destination, int start, int count, bool mixToMono, bool) override
    {
        std::lock_guard lock(mutex);
        reads.push_back({start, count, mixToMono});
        const std::size_t values = std::size_t(count) * (mixToMono ? 1 : channelCount);
        const auto inside = [&](const aligned_vector<float>* b) {
            return destination >= b->data() && destination + values <= b->data() + b->size();
        };
        if (!watched.empty() && std::none_of(watched.begin(), watched.end(), inside)) {
            ++outOfBounds;
            return;
        }
        const int frames = static_cast<int>(samples.size()) / channelCount;
        const int per = mixToMono ? 1 : channelCount;
        for (int i = 0; i < count; ++i) {
            const int f = start + i;
            for (int c = 0; c < per; ++c) {
                float v = 0.0f;
                if (f >= 0 && f < frames) {
                    if (mixToMono) {
                        for (int k = 0; k < channelCount; ++k)
                            v += samples[std::size_t(f) * channelCount + k];
                        v /= static_cast<float>(channelCount);
                    } else {
                        v = samples[std::size_t(f) * channelCount + c];
                    }
                }
                destination[std::size_t(i) * per + c] = v;
            }
        }
    }

private:
    std::mutex mutex;
    std::vector<float> samples;
    std::vector<Read> reads;
    std::vector<const aligned_vector<float>*> watched;
    int rate;
    int channelCount;
};
