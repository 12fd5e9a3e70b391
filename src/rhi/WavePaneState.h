#pragma once
// WavePaneState: what a waveform or time-ruler pane hands its WaveViewPainter for one frame. The
// pane fills it during the frame synchronisation (render thread, main thread blocked); the
// pointers stay valid for that synchronisation only.
//
// Pixels count from the pane's left and top edges; -1 stands for "none" where noted.

#include "Engine/viewmodel/WaveColumnSummary.h"
#include "rhi/WaveViewAggregateSink.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

class TimeRulerMarkerPainter;
class FilterDrawContext;

/// The pane that draws the note bars of timeline sliders into the painter's note bar sink.
class WaveNoteBarSource
{
public:
    /// Draws the bars over pane columns first .. first + count (render thread).
    virtual void drawNoteBars(FilterDrawContext& context, int first, int count) = 0;

protected:
    ~WaveNoteBarSource() = default;
};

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
    /// Rows (counted from the bottom) that get a full-width background line; null none.
    const std::vector<int>* markedRows = nullptr;

    // ---- lanes ----
    int channel = -1;           ///< the lane's channel, -1 all
    bool channelShown = true;   ///< heard and analysed (else drawn muted)
    int visibleChannels = 1;    ///< channels the document shows
    bool lastChannel = true;    ///< the lane is the last shown channel

    // ---- lane controls (track buttons) and lane header ----
    /// [0] the label area, [1]..[5] the controls: shown/hidden, solo, hide track, show hidden
    /// tracks, more; inclusive rectangles in pane pixels.
    std::array<bool, 6> controlPresent{};
    std::array<QRect, 6> controlRects{};
    int hoveredControl = 0;     ///< 1..5, 0 none
    bool channelSolo = false;   ///< the lane's channel is the only heard and analysed one
    int channelLabel = 0;       ///< the lane's channel icon state (0 none)
    QString fileName;           ///< the track's name when the document has two or more tracks
    bool hasOffset = false;
    QString offsetText;
    QPoint paneOrigin;          ///< the pane's top left in the GPU window (device pixels)
    QRect paneRect{0, 0, -1, -1}; ///< the pane in the GPU window, the clip of its glyphs
    int slot = 0;               ///< pane slot of the document window

    // ---- the overview (time ruler) ----
    /// Draws the note bars of timeline sliders; null when there are none to draw.
    WaveNoteBarSource* noteBars = nullptr;
    int visibleStart = -1;      ///< the frequency views' window, pixels; -1 none
    int visibleEnd = -1;
    TimeRulerMarkerPainter* markers = nullptr; ///< the ruler's file markers, laid out; null none

    // ---- colours: the pane's two summary entries (min-max, RMS) ----
    int minMaxColorId = 28;
    int rmsColorId = 29;
};
