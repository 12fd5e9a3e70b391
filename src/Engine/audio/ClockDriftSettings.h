#pragma once
// ClockDriftSettings: the settings of a clock-drift test clip (a video with burnt-in frame counter
// and/or a click track whose clocks can be compared after recording) and the file names and the
// size and time estimates the clock-drift dialog shows. No generator exists in this system
// (ClockDriftGeneratorBase has no creator), so names and estimates are all it obtains.
//
// A plain value type; no locking.

#include <QString>

#include <cstdint>

struct ClockDriftSettings
{
    double durationHours = 1.0;
    int videoHeight = 1080;   ///< pixels; the width is height x 16 / 9 (integer arithmetic)
    double frameRate = 30.0;  ///< frames per second
    int codec = 0;            ///< 1 H.265, anything else H.264
    bool videoEnabled = true;
    bool clickTrackEnabled = true;
    double videoLeadIn = 0.0; ///< seconds
    double audioLeadIn = 0.0; ///< seconds
    int renderThreads = 0;    ///< threads rendering video frames; 0 renders them one after another
    QString nameSuffix;

    /// "clockDrift_<h>p_<rate>Hz_<duration>_<codec><leadins><suffix>.mp4"; empty without video.
    QString videoFileName() const;
    /// "clockDrift_clicktrack_48k_float_<duration><audio lead-in>.wav"; empty without click track.
    QString clickTrackFileName() const;
    /// Duration x frame rate, rounded half away from zero.
    int64_t totalFrames() const;
    /// max(video lead-in, 0) x frame rate, rounded.
    int64_t leadInFrames() const;
    /// Estimated size of the generated files in bytes.
    int64_t estimatedBytes() const;
    /// Estimated generation time in seconds.
    double estimatedSeconds() const;

    /// Whole hours "2h" (0 s is "0h"), else whole minutes "90m", else seconds "90s".
    static QString durationText(double seconds);
    /// "_<kind>start<ms>ms"; empty for seconds <= 0.
    static QString leadInText(char kind, double seconds);
};
