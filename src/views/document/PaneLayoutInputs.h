#pragma once
// PaneLayoutInputs: everything the pane layouter reads besides the layout options, measured by
// the document view (or given by a test). Sizes are device pixels.
//
// Threads: a plain value.
#include <QRect>

#include <array>
#include <cstdint>

struct PaneLayoutInputs
{
    /// The session's area with exclusive right and bottom.
    QRect area;
    /// The option windowVisibility; bit n is pane kind n.
    std::uint32_t flags = 0;
    /// AnalyzerDisplayMode id: 0 none, 1 spectrum only, 2 spectrogram, 3 spectrogram and spectrum.
    int displayMode = 2;
    /// Time ruler placement: true on top, false at the bottom.
    bool timeRulerOnTop = false;
    /// Visible channels, 1..4.
    int channels = 1;
    /// The UI scale factor.
    double scale = 1.0;

    /// Height of a time scale (minimum extent of the seconds time scale, vertical).
    int timeScaleHeight = 0;
    /// Width of a time scale beside a horizontal-frequency analyzer.
    int timeScaleWidth = 0;
    /// Width of the time ruler's amplitude scale and of the waveform's (second calculator).
    int rulerAmplitudeWidth = 0;
    int waveAmplitudeWidth = 0;
    /// Width of the frequency scale beside a vertical axis; heights of the two frequency scales
    /// under horizontal axes.
    int frequencyScaleWidth = 0;
    std::array<int, 2> frequencyScaleHeight{};
    /// Width of the intensity scale.
    int intensityScaleWidth = 0;
    /// Preferred widths of the voice-range charts of track 0 and 1.
    std::array<int, 2> staffWidth{};
    /// The harmonic-label strip (0 when the labels are not shown).
    int harmonicWidth = 0;
    int harmonicHeight = 0;
};
