#pragma once
// WaveViewPainter: draws one waveform or time-ruler pane on the GPU from the pane's WavePaneState:
// the summary columns (one per pixel, WaveViewAggregateSink), the cursor, level, selection and
// playback lines and the channel separators (LineSinkRhi), and in the overview (time-ruler) mode
// the frame of the frequency views' window (ThickFrameSinkRhi) with the columns inside it
// highlighted.
//
// Colours come from the colour table and are read only after a device change or refreshColors
// (a custom-UI change), never per frame. Colour-table entries used: "Time Cursor Line" (4),
// "Selection Line" (5), "Playback Position Line" (3), "Background" (7), "Time Range Slider" (74),
// "Waveform Min Max" (28), "Waveform RMS" (29), "Timeline Min Max" (26), "Timeline RMS" (27) and
// the pane's two summary entries.
//
// Zoomed in to single samples, or where the summary holds one signed peak per column, the wave is
// one antialiased line through the values (LineNormalSinkContinuous) instead of the columns.
//
// Also: background lines at the pane's marked rows ("Background Line", 10), the note bars of
// timeline sliders in the overview (through SliderDrawContextRhi), and the lane controls as
// handle-atlas glyphs in the GPU window's handle overlay with the lane header record.
//
// Threads: render thread, during the synchronisation of the pane's document window (main thread
// blocked). Constructed and destroyed with the pane.

#include "rhi/LineNormalSinkContinuous.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/ThickFrameSinkRhi.h"
#include "rhi/WavePaneState.h"
#include "rhi/WaveViewAggregateSink.h"

#include <cstdint>
#include <memory>

class QRhi;
struct RhiRenderContext;

class WaveViewPainter
{
public:
    WaveViewPainter();
    ~WaveViewPainter();
    WaveViewPainter(const WaveViewPainter&) = delete;
    WaveViewPainter& operator=(const WaveViewPainter&) = delete;

    /// The pane is the time-ruler overview.
    void setOverviewMode(bool on) { overviewMode = on; }
    bool isOverviewMode() const { return overviewMode; }

    /// Makes (or, after a device loss or a change of the decibel flag, remakes) the sinks.
    void initialize(RhiRenderContext& ctx, bool logarithmic);
    /// Size in device pixels.
    void onResize(int width, int height, double ratio);
    /// Reads the colours again (custom UI changed).
    void refreshColors(int minMaxColorId, int rmsColorId);
    /// Fills and registers the sinks for the pane's state.
    void draw(RhiRenderContext& ctx, const WavePaneState& pane);
    /// Whether the "Time Cursor Line" width, rounded half away from zero, is odd.
    static bool isTimeCursorWidthOdd();

    // For tests: the sinks as the last draw left them.
    const WaveViewAggregateSink* summarySink() const { return summary.get(); }
    const LineSinkRhi& cursorSink() const { return cursorLines; }
    const ThickFrameSinkRhi& rangeFrameSink() const { return rangeFrame; }
    const LineNormalSinkContinuous& waveformSink() const { return waveform; }
    const LineSinkRhi& noteBarSink() const { return noteBars; }
    const LineSinkRhi& rowLineSink() const { return rowLines; }

private:
    struct Rgba
    {
        float c[4] = {0, 0, 0, 1};
    };
    struct Line
    {
        std::uint32_t rgb = 0;
        float width = 1.0f;
    };
    void drawColumns(RhiRenderContext& ctx, const WavePaneState& pane);
    void drawLines(RhiRenderContext& ctx, const WavePaneState& pane);
    void drawWaveformLine(RhiRenderContext& ctx, const WavePaneState& pane);
    void drawRowLines(RhiRenderContext& ctx, const WavePaneState& pane);
    void drawNoteBars(RhiRenderContext& ctx, const WavePaneState& pane);
    void drawLaneControls(RhiRenderContext& ctx, const WavePaneState& pane);

    std::uint64_t generation = 0;
    bool colorsLoaded = false;
    bool overviewMode = false;
    QRhi* device = nullptr;
    int width = 0;
    int height = 0;
    float sx = 1.0f;
    float sy = 1.0f;
    double devicePixelRatio = 1.0;
    std::unique_ptr<WaveViewAggregateSink> summary;
    LineNormalSinkContinuous waveform{false, false};
    LineSinkRhi cursorLines{0};
    ThickFrameSinkRhi rangeFrame;
    LineSinkRhi noteBars{1};
    LineSinkRhi rowLines{0};
    int loadedMinMaxId = -1;
    int loadedRmsId = -1;
    Rgba paneMinMax, paneRms, waveMinMax, waveRms, timelineMinMax, timelineRms;
    Line selectionLine, rangeSlider, playbackLine, timeCursor, waveLine, waveLineMuted;
    std::uint32_t background = 0;
    std::uint32_t backgroundLine = 0;
};
