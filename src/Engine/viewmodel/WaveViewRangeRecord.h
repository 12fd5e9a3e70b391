#pragma once
// WaveViewRangeRecord: the waveform's range as the view update pass reports it: the time range in
// seconds and the pixel mapping (pixel = (frame - centreFrame) × pixelsPerFrame + centrePixel).
// Threads: a plain value.

struct WaveViewRangeRecord
{
    double time[2] = {0.0, 0.0};
    double frameSpan = 1.0;
    double centreFrame = 0.5;
    double pixelsPerFrame = 1.0;
    double framesPerPixel = 1.0;
    double centrePixel = 0.5;
};
