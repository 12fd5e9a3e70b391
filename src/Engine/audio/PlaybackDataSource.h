#pragma once
// PlaybackDataSource: a WaveViewModelDataSource that can also render itself for playback,
// frame after frame, with fades applied by the fade controller.
//
// Threads: renderPlayback, applyFadeCurve and processBuffer are called inside PlayerSource::render
// on the player's audio thread (the file-playback player mutex held); an implementation guards what
// it shares with other threads by its own mutex and never takes the engine mutex.

#include "Engine/audio/WaveViewModelDataSource.h"

struct FadeCurveTable;

class PlaybackDataSource : public WaveViewModelDataSource
{
public:
    /// Nothing by default (a source that is only played need not be readable frame by frame).
    void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                    bool alternateChannels) override;
    /// Fills buffer with sampleCount interleaved samples read from frame *position on, advances
    /// *position by the frames delivered, zero-fills what lies beyond the end; true while more is
    /// left to play.
    virtual bool renderPlayback(float* buffer, unsigned sampleCount, int* position) = 0;
    /// Multiplies buffer[0, frameCount) in place by curve->values from index curveOffset on. The
    /// base is for one value a frame; a source with more channels applies one gain to every sample
    /// of a frame. Values past the curve's end are left unchanged.
    virtual void applyFadeCurve(float* buffer, int frameCount, int curveOffset, const FadeCurveTable* curve);
    /// A source made of parts processes a rendered buffer; answers whether any part did. False.
    virtual bool processBuffer(float* buffer, int count);
};
