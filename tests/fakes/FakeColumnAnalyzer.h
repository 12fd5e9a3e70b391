#pragma once
// FakeColumnAnalyzer: an Analyzer that records what the spectrogram model asks of it and writes
// a column whose every value is the column's absolute index (so readers can tell a torn or
// misplaced column), plus the first input sample in the last value when `firstSampleInLast` is
// set. It checks each input window against a buffer the test names (the model's sample buffer).
// Thread contract as Analyzer: callers hold getMutex().

#include "Engine/analysis/Analyzer.h"
#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "platform/vector/aligned_allocator.h"

#include <vector>

class FakeColumnAnalyzer : public Analyzer
{
public:
    struct Call
    {
        int column = 0;
        int columnInStep = 0;
        FrameRange window;
        float firstSample = 0.0f;
    };

    int analyze(const float* input, float* output, AnalyzerColumnContext& context) override
    {
        const auto inside = [&](const aligned_vector<float>* b) {
            return b && input >= b->data() && input + windowFrames <= b->data() + b->size();
        };
        if (buffer && !inside(buffer) && !inside(otherBuffer))
            ++outOfBounds;
        calls.push_back({context.column, context.columnInStep, context.window, input ? input[0] : 0.0f});
        const int count = context.rowMap ? context.rowMap->getPointCount() : 0;
        for (int i = 0; i < count; ++i)
            output[i] = static_cast<float>(context.column);
        if (firstSampleInLast && count > 0 && input)
            output[count - 1] = input[0];
        return count;
    }
    void setLevelRange(double top, double range) override
    {
        levelTop = top;
        levelRange = range;
        ++levelRangeCalls;
    }
    void reset() override { ++resets; }
    void setAveragingCount(int count) override { averagingCount = count; }

    /// Input windows (windowFrames samples each) must lie inside the buffer, or inside `other`
    /// when given, as they are at each call.
    void watch(const aligned_vector<float>* samples, int frames, const aligned_vector<float>* other = nullptr)
    {
        buffer = samples;
        otherBuffer = other;
        windowFrames = frames;
    }

    std::vector<Call> calls;
    int outOfBounds = 0;
    bool firstSampleInLast = false;
    double levelTop = 0.0;
    double levelRange = 0.0;
    int levelRangeCalls = 0;
    int resets = 0;
    int averagingCount = 0;

private:
    const aligned_vector<float>* buffer = nullptr;
    const aligned_vector<float>* otherBuffer = nullptr;
    int windowFrames = 0;
};
