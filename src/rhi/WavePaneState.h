#pragma once
// WavePaneState: what a waveform or time-ruler pane hands its WaveViewPainter for one frame. The
// pane fills it during the frame synchronisation (render thread, main thread blocked); the
// pointers stay valid for that synchronisation only.
//
// Pixels count from the pane's left and top edges; -1 stands for "none" where noted.

#include "Engine/viewmodel/WaveColumnSummary.h"
#include "rhi/WaveViewAggregateSink.h"

#include <vector>

class TimeRulerMarkerPainter;

struct WavePaneState
{
    // ---- amplitude axis ----
    bool logarithmic = false;   ///< decibel axis
    bool bipolar = true;        ///< symmetric layout: samples from -1 to 1, else rectified magnitudes
    WaveDecibelMapping decibels; ///< the decibel axis (logarithmic only)
    float amplitudeScale = 1.0f; ///< 1 / the linear axis' top

    // ---- the wave model ----
    int leftPixel = 0;          ///< where the wave area begins
    int rightLimit = 0;         ///< the pane's right pixel limit for columns
    bool usesSummary = true;    ///< column summaries rather than samples
    const std::vector<WaveColumnSummary>* ring = nullptr; ///< the output's column ring
    int ringStart = 0;          ///< ring slot of the first visible column
    int columnSpan = 0;         ///< visible summary columns
    const std::vector<float>* samples = nullptr; ///< samples (or one signed peak per column)
    bool onePerPixel = false;   ///< `samples` holds one value per pixel column
    double pixelsPerSample = 1.0; ///< horizontal distance of two samples

    // ---- lines ----
    int cursorX = -1;           ///< time cursor column
    int cursorY = -1;           ///< horizontal (level) cursor row
    bool hasSelection = false;
    double selectionStart = -1; ///< pixels
    double selectionEnd = -1;
    int playbackX = -1;         ///< playback position column
    bool playbackLine = false;  ///< the options draw the playback position

    // ---- lanes ----
    int channel = -1;           ///< the lane's channel, -1 all
    bool channelShown = true;   ///< heard and analysed (else drawn muted)
    int visibleChannels = 1;    ///< channels the document shows
    bool lastChannel = true;    ///< the lane is the last shown channel

    // ---- the overview (time ruler) ----
    int visibleStart = -1;      ///< the frequency views' window, pixels; -1 none
    int visibleEnd = -1;
    TimeRulerMarkerPainter* markers = nullptr; ///< the ruler's file markers, laid out; null none

    // ---- colours: the pane's two summary entries (min-max, RMS) ----
    int minMaxColorId = 28;
    int rmsColorId = 29;
};
