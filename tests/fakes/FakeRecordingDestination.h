#pragma once
// FakeRecordingDestination: a RecordingDestination that holds nothing: no frames, every recording
// operation a no-op, an empty playback range. Derive from it in tests that only need an object of
// the interface (creator slots, sessions without a file store).

#include "Engine/audio/RecordingDestination.h"
#include "Engine/audio/RecordingWriteResult.h"

class FakeRecordingDestination : public RecordingDestination
{
public:
    int getFrameCount() override { return 0; }
    bool renderPlayback(float*, unsigned, int*) override { return false; }
    void resetTracks(int, bool) override {}
    int framesForBytes(int) override { return 0; }
    double convertToFloats(const char*, int, float*, int) override { return 0.0; }
    void writeRecordedBytes(const char*, int, RecordingWriteResult* out, bool) override
    {
        if (out)
            *out = RecordingWriteResult{};
    }
    bool preparePlayback() override { return false; }
    std::pair<int, int> getPlaybackRange() override { return {0, 0}; }
};
