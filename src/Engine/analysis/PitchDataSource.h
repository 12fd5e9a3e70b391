#pragma once
// PitchDataSource: the pitch of a recording at a frame, as the views, the spectrum analysis and
// the pitch probe read it (the pitch cache implements it).
// Units: frames of the recording; Hz, 0 = no pitch.
// Threads: implementations state their own; the pitch cache answers from any thread under its
// read lock.

class PitchDataSource
{
public:
    virtual ~PitchDataSource() = default;
    /// The pitch at a frame, interpolated between the pitch slices around it.
    virtual double getPitchAtFrame(int frame) = 0;
    /// The pitch of the slice that holds the frame, not interpolated.
    virtual double getSlicePitchAtFrame(int frame) = 0;
    /// Samples per block of the pitch filter.
    virtual int getPitchWindowSize() = 0;
};
