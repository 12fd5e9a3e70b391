#pragma once
// PitchRangeMapping: the pitch slices behind a frame range, as PitchCache::mapFrameRange fills it
// for the pitch views. Frames of the recording; slice positions are fractional pitch-slice numbers
// (slice i is centred W/2 frames before frame i*H, see PitchCache); seconds from the sample rate.
// Threads: main thread (plain record).

#include "core/FrameRange.h"

struct PitchRangeMapping
{
    FrameRange frameRange;
    /// The slice count of the track when this was filled (-1: never filled).
    int sliceCount = -1;
    double startSeconds = 0.0;
    double endSeconds = 0.0;
    int firstSlice = 0;
    int endSlice = 0; ///< exclusive
    /// Slices to step over per point drawn.
    int sliceStep = 0;
    double sliceSpan = 0.0;
    double sliceCentre = 0.0;
    double twoOverSpan = 0.0; ///< 2 / span, 0 when the span is 0
    double halfSpan = 0.0;
    double zero = 0.0;
    double span = 0.0;
    double centre = 0.0;
    double secondsPerSlice = 0.0; ///< of the range; 0 when its span in seconds is 0
    double slicesPerSecond = 0.0; ///< of the range; 0 when its slice span is 0
    double centreSeconds = 0.0;
    /// The vibrato cycle just before the first slice (0 when none).
    int vibratoCycleIndex = 0;
};
