#pragma once
// TestAudioSource: a playback data source of a test sound whose readable length can be cut.
//
// Threads: as the implementation states.

#include "Engine/audio/PlaybackDataSource.h"

class TestAudioSource : public PlaybackDataSource
{
public:
    /// The frame count becomes the smaller of `length` and the number of samples held.
    virtual void setLength(int length) = 0;
};
