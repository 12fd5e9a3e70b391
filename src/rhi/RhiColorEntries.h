#pragma once
// The colour-table and font-table entries the GPU layer draws with.
namespace RhiColorEntries {
constexpr int playing = 2;             ///< "Playing"
constexpr int rangeFrame = 9;          ///< the visible-range frames
constexpr int pitchText = 16;          ///< "Pitch Text": read-outs and placeholders
constexpr int waveformRms = 29;        ///< "Waveform RMS": accents of the video bar and lane chips
constexpr int rulerA = 51;             ///< free rulers
constexpr int rulerB = 52;             ///< resonance rulers
constexpr int scaleBackground = 69;    ///< "Scale Background"
constexpr int scaleTicks = 72;         ///< "Scale Ticks": lane labels
constexpr int windowDivider = 75;      ///< "Window Divider"
constexpr int imageExportArea = 105;   ///< "Image Export Area"
constexpr int textDisplayFont = 5;     ///< font entry "Text Display"
constexpr int labelHarmonicsFont = 6;  ///< font entry "Label Harmonics"
} // namespace RhiColorEntries
