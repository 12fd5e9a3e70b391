#pragma once
// FrequencyBackgroundLines: thin reference lines across a frequency pane at fixed frequencies: a
// line at every note of the tuning, or every so many hertz, or at pixel positions the host hands
// in, and, in the spectrum pane, a line every so many decibels. Owns one LineSinkRhi and rebuilds
// its records only when the visible frequency range, the axis kind, the orientation or the line
// type change (or always while levels or vibrato cycles are given).
//
// Settings, read from the options root at every update: drawTempered, frequencyBackgroundLineType
// (0 note lines, 1 the host's positions when there are any, other values fixed spacing),
// frequencyBackgroundLineSpacing (Hz), drawDecibelLines (dB). A spacing that is not a positive
// number draws no spaced lines, and no build adds more than maxLines lines, whatever the axis
// range: a line per pixel is already more than can be told apart.
//
// Coordinates: one line is one sink record one device pixel thick, horizontal when the frequency
// axis is vertical; pixel 0 of the axis is NDC -1 (the bottom of a vertical axis).
//
// Threads: constructed with its owner (main thread); everything else on the render thread while
// the main thread is blocked.
#include "rhi/LineSinkRhi.h"

#include <cstdint>
#include <vector>

class LinLogConverter;
class VibratoAnalysis;
struct PitchRangeMapping;
struct RhiRenderContext;

class FrequencyBackgroundLines
{
public:
    static constexpr int maxLines = 4096;

    /// The level axis of the spectrum pane: levels (dB) shown, level at the centre, pixels per dB
    /// and the pixel of the centre.
    struct LevelMapping
    {
        double range = 0.0;
        double centre = 0.0;
        double scale = 0.0;
        double offset = 0.0;
    };

    /// spectrogramMode: the lines lie over a spectrogram (sink blend mode 2), else mode 0.
    explicit FrequencyBackgroundLines(bool spectrogramMode);

    /// lineColor = "Background Line".
    void updateColor();
    bool initialize(RhiRenderContext& ctx);
    /// Forces the next update to rebuild.
    void onResize(int width, int height, double ratio);
    /// Rebuilds when needed and registers the sink (nothing with drawTempered off and neither
    /// levels nor vibrato cycles).
    void update(const LinLogConverter& converter, RhiRenderContext& ctx, const LevelMapping* levels);
    /// Horizontal lines at the given rows (row r at y = height - 1 - r, from the top).
    void drawRowLines(const std::vector<int>* rows, RhiRenderContext& ctx);

    /// The orientation of the owner's frequency axis (true: vertical).
    void setFrequencyVertical(bool vertical) { m_frequencyVertical = vertical; }
    /// Positions (pixels) owned by the host; null or empty for none.
    void setCustomPositions(const std::vector<int>* positions) { m_customPositions = positions; }
    /// Set while vibrato cycles are shown (both null otherwise): every update then rebuilds.
    void setVibrato(const VibratoAnalysis* source, const PitchRangeMapping* range);

    LineSinkRhi& sink() { return m_sink; }
    int lineCount() const { return m_lineCount; }
    std::uint32_t lineColor() const { return m_lineColor; }

private:
    void drawFrequencyLines(const LinLogConverter& converter, int lineType);
    void drawLevelLines(const LevelMapping& levels, double spacing);
    void addLine(double ndc);
    bool hasCustomPositions() const { return m_customPositions != nullptr && !m_customPositions->empty(); }

    double m_cachedLow = 0.0;
    double m_cachedHigh = 0.0;
    int m_cachedScale = 0;
    bool m_cachedVertical = true;
    int m_cachedLineType = 0;
    LineSinkRhi m_sink;
    int m_width = 0;
    int m_height = 0;
    double m_ndcPerPixel[2] = {0.0, 0.0};
    double m_devicePixelRatio = 1.0;
    std::uint32_t m_lineColor = 0;
    const VibratoAnalysis* m_vibratoSource = nullptr;
    const PitchRangeMapping* m_vibratoRange = nullptr;
    int m_lineCount = 0;
    const std::vector<int>* m_customPositions = nullptr;
    bool m_frequencyVertical = true;
    bool m_lineVertical = false;
};
