#pragma once
// VibratoScanState: where an incremental vibrato scan stands between two calls (while a take is
// recorded the pitch track grows and the scan continues from where it stopped).
// Slices of the pitch track; -1 for none.
// Threads: belongs to its VibratoAnalysis (main thread).

class PitchTrack;

struct VibratoScanState
{
    const PitchTrack* track = nullptr;
    /// Slices to scan.
    int count = 0;
    /// The last slice of the current half-wave.
    int lastIndex = -1;
    int segmentCrossings = 0;
    /// The deviation is written for the slices before this one.
    int deviationWritten = 0;
    /// 0 none, 1 below the mean, 2 above it.
    int sign = 0;
    int pitchExtremumSlice = 0;
    double pitchExtremum = 0.0;
    int deviationExtremumSlice = 0;
    double deviationExtremum = 0.0;
    /// The next slice to scan.
    int position = 1;
};
