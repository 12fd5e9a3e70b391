#pragma once
// FFmpegTimeStampProgress: progress of an ffmpeg run read from its "-debug_ts" output on standard
// error, for runs that cannot use "-progress" (a new soundtrack muxed into a video).
//
// Each chunk of output counts on its own: the last "frame_pts_time:<seconds> time_base:" in it
// gives the time written; percent = time / duration x 100, clamped to 0..100. When the rounded
// percentage is above the one kept from the previous chunk, the listener gets the unrounded
// value; the rounded value is kept in every case, so a time stamp that falls back lowers the mark
// the next rise is compared with.
//
// Threads: one object belongs to the thread of its run.

#include <QString>

class WaveViewLoadListener;

class FFmpegTimeStampProgress
{
public:
    /// `listener` may be null (not owned); `duration` in seconds, 0 or less reports nothing.
    FFmpegTimeStampProgress(WaveViewLoadListener* listener, double duration);

    /// Takes one chunk of standard error.
    void take(const QString& chunk);

private:
    WaveViewLoadListener* listener;
    double duration;
    int keptPercent = 0;
};
