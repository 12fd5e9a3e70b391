#include "Engine/settings/ColorTableEntries.h"

#include <QtGlobal>

#include <array>

namespace ColorTableEntries {
namespace {

// Built-in colours are written here as in XML, 0xRRGGBB or 0xRRGGBBAA, and packed with red in
// the low byte.
constexpr std::uint32_t rgb(std::uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

constexpr std::uint32_t rgba(std::uint32_t rrggbbaa)
{
    return rgb(rrggbbaa >> 8) | ((rrggbbaa & 0xFFu) << 24);
}

constexpr unsigned H = Heading;
constexpr unsigned C = 0;
constexpr unsigned CW = Width;

// Width of entries that have none: the standard table stores 2.0 for them.
constexpr float noWidth = 2.0f;

#define LM_CT(name) QT_TRANSLATE_NOOP("ColorTable", name)

// clang-format off
constexpr std::array<Entry, count> entries = {{
    // index 0
    {LM_CT("General"), "General", H, 0, noWidth, true},
    {LM_CT("Selected"), "Selected", C, rgb(0xADB6D1), noWidth, true},
    {LM_CT("Playing"), "Playing", C, rgb(0xEE0C06), noWidth, true},
    {LM_CT("Playback Position Line"), "PlaybackPositionLine", CW, rgb(0x40FF40), 1.0f, true},
    {LM_CT("Time Cursor Line"), "TimeCursorLine", CW, rgb(0x707070), 1.0f, true},
    {LM_CT("Selection Line"), "SelectionLine", CW, rgb(0xFAFAFF), 2.0f, true},
    {LM_CT("Analyzer View"), "Analyzer View", H, 0, noWidth, true},
    {LM_CT("Background"), "Background", C, rgb(0x060606), noWidth, true},
    {LM_CT("Empty Background"), "EmptyBackground", C, rgb(0x000000), noWidth, true},
    {LM_CT("Selected Background"), "SelectedBackground", C, rgb(0x252525), noWidth, true},
    // index 10
    {LM_CT("Background Line"), "TemperedLine", CW, rgb(0x3C3C3C), 2.0f, true},
    {LM_CT("Spectrum Line"), "SpectrumLine", CW, rgb(0x7979FF), 2.0f, true},
    {LM_CT("Spectrum Fill"), "SpectrumFill", C, rgb(0x8C8CBC), noWidth, true},
    {LM_CT("Unfiltered Spectrum Line"), "UnfilteredSpectrumLine", CW, rgb(0xC8C8C8), 1.0f, true},
    {LM_CT("Average Spectrum Line"), "AverageSpectrumLine", CW, rgb(0xFFFFFF), 1.65f, true},
    {LM_CT("Pitch Line"), "PitchLine", CW, rgb(0x47B6F0), 3.0f, true},
    {LM_CT("Pitch Text"), "PitchText", C, rgb(0xD6EFFC), noWidth, true},
    {LM_CT("Reference Pitch Line"), "ReferencePitchLine", CW, rgb(0xD4006A), 3.0f, true},
    {LM_CT("Intensity Line"), "IntensityLine", CW, rgb(0x424242), 2.0f, true},
    {LM_CT("Mean Pitch Line"), "MeanPitchLine", CW, rgb(0xFF8000), 2.0f, false},
    // index 20
    {LM_CT("Peaks Line"), "PeaksLine", CW, rgb(0xFFFFFF), 3.5f, false},
    {LM_CT("Resonance Curve Line"), "ResonanceCurveLine", CW, rgb(0xC4124A), 2.0f, false},
    {LM_CT("Smoothed Curve Line"), "SmoothedCurveLine", CW, rgb(0xFF5500), 3.5f, false},
    {LM_CT("Waveform Display"), "Waveform Display", H, 0, noWidth, true},
    {LM_CT("Oszillogram Line"), "OszillogramLine", CW, rgb(0x4153FF), 2.0f, true},
    {LM_CT("Oszillogram Line Muted"), "OszillogramLineMuted", CW, rgb(0x585E80), 2.0f, true},
    {LM_CT("Timeline Min Max"), "TimeRulerMinMax", C, rgb(0x0018DE), noWidth, true},
    {LM_CT("Timeline RMS"), "TimeRulerRMS", C, rgb(0x534BE3), noWidth, true},
    {LM_CT("Waveform Min Max"), "WaveViewMinMax", C, rgb(0x4153FF), noWidth, true},
    {LM_CT("Waveform RMS"), "WaveViewRMS", C, rgb(0x9894EE), noWidth, true},
    // index 30
    {LM_CT("Timeline Background"), "TimeRulerBackground", C, rgb(0x3D3C3F), noWidth, true},
    {LM_CT("Waveform Background"), "WaveformBackground", C, rgb(0x413C3D), noWidth, true},
    {LM_CT("Staff View"), "Staff View", H, 0, noWidth, true},
    {LM_CT("Range Overtone"), "Range Overtone", C, rgb(0x727FF8), noWidth, true},
    {LM_CT("Range Voice"), "Range Voice", C, rgb(0xFFC083), noWidth, true},
    {LM_CT("Staff View Background"), "StaffViewBackground", C, rgb(0xFAFAFA), noWidth, true},
    {LM_CT("Staff View Font"), "StaffViewFont", C, rgb(0x0A0A0A), noWidth, true},
    {LM_CT("Staff View Font2"), "StaffViewFont2", C, rgb(0xFFFFFF), noWidth, true},
    {LM_CT("Overtone Sliders"), "Overtone Sliders", H, 0, noWidth, true},
    {LM_CT("Label Background"), "LabelBackground", C, rgb(0xD1D1D1), noWidth, true},
    // index 40
    {LM_CT("Fundamental Label Background"), "FundamentalLabelBackground", C, rgb(0xFFFFFF), noWidth, true},
    {LM_CT("Label Text"), "LabelText", C, rgb(0x010101), noWidth, true},
    {LM_CT("Normal Line"), "NormalLine", CW, rgb(0xFAFAFF), 2.0f, true},
    {LM_CT("Octave Line"), "OctaveLine", CW, rgb(0xFF0000), 2.0f, true},
    {LM_CT("Matching Line"), "MatchingLine", CW, rgb(0x00FF00), 2.0f, true},
    {LM_CT("Sizer Handle Fill"), "SizerHandleFill", C, rgb(0xFF0000), noWidth, true},
    {LM_CT("Active Handle Fill"), "ActiveHandleFill", C, rgb(0x161994), noWidth, true},
    {LM_CT("Sizer Handle Frame"), "SizerHandleFrame", C, rgb(0xFFFFFF), noWidth, true},
    {LM_CT("Note Boundary"), "NoteBoundary", C, rgb(0x88A8B0), noWidth, true},
    {LM_CT("Highlighted Note Boundary"), "HighlightedNoteBoundary", C, rgb(0xC8C8C8), noWidth, true},
    // index 50
    {LM_CT("Rulers and Filters"), "Rulers and Filters", H, 0, noWidth, true},
    {LM_CT("Ruler Line"), "RulerLine", CW, rgb(0xFF1E1E), 2.0f, true},
    {LM_CT("Resonance Line"), "ResonanceLine", CW, rgb(0xE6FFE6), 2.0f, false},
    {LM_CT("Frequency Filter Frame Line"), "FrequencyFilterFrameLine", Width | Alpha, rgba(0xDCDCFFC8), 1.5f, false},
    {LM_CT("Disabled Frequency Filter"), "DisabledFrequencyFilter", C, rgb(0x9C9C9C), noWidth, false},
    {LM_CT("File Markers"), "File Markers", H, 0, noWidth, false},
    {LM_CT("File Marker Text"), "FileMarkerText", C, rgb(0xFFFFFF), noWidth, false},
    {LM_CT("Automatic Marker Colors"), "Automatic Marker Colors", Switch, rgb(0x010000), noWidth, false},
    {LM_CT("Auto Marker"), "AutoMarker", C, rgb(0x000000), noWidth, false},
    {LM_CT("Auto Marker Edge Line"), "AutoMarkerEdgeLine", CW, rgb(0x67652F), 1.0f, false},
    // index 60
    {LM_CT("Point Marker"), "PointMarker", C, rgb(0x000000), noWidth, false},
    {LM_CT("Point Marker Edge Line"), "PointMarkerEdgeLine", CW, rgb(0x8F8B29), 2.0f, false},
    {LM_CT("Range Marker"), "RangeMarker", C, rgb(0x000000), noWidth, false},
    {LM_CT("Range Marker Edge Line"), "RangeMarkerEdgeLine", CW, rgb(0x524D30), 2.0f, false},
    {LM_CT("Selected Marker Edge Line"), "SelectedMarkerEdgeLine", CW, rgb(0xF9AF21), 2.0f, false},
    {LM_CT("Marker View"), "Marker View", H, 0, noWidth, false},
    {LM_CT("Marker View Group Text"), "MarkerViewGroupText", C, rgb(0x2A4E74), noWidth, false},
    {LM_CT("Marker View Group Text (Dark Mode)"), "MarkerViewGroupText Dark", C, rgb(0xB8C0E6), noWidth, false},
    {LM_CT("Scale Views"), "Scale Views", H, 0, noWidth, true},
    {LM_CT("Scale Background"), "ScaleBackground", C, rgb(0x464646), noWidth, true},
    // index 70
    {LM_CT("Selected Scale Background"), "SelectedScaleBackground", C, rgb(0x9E6262), noWidth, true},
    {LM_CT("Scale Font"), "ScaleFont", C, rgb(0xF0F0F0), noWidth, true},
    {LM_CT("Scale Ticks"), "ScaleTicks", C, rgb(0xE4E4E4), noWidth, true},
    {LM_CT("Scale Center Line"), "ScaleCenterLine", CW, rgb(0x505050), 2.0f, true},
    {LM_CT("Time Range Slider"), "TimeRangeSlider", CW, rgb(0xC8C8DC), 1.5f, true},
    {LM_CT("Window Divider"), "WindowDivider", C, rgb(0x0A0A0A), noWidth, true},
    {LM_CT("Vowel Chart"), "Vowel Chart", H, 0, noWidth, false},
    {LM_CT("Vowel Chart Background"), "VowelChartBackground", C, rgb(0x2A2A2A), noWidth, false},
    {LM_CT("Vowel Chart Invalid Background"), "VowelChartInvalidBackground", C, rgb(0x171717), noWidth, false},
    {LM_CT("Vowel Background"), "VowelBackground", C, rgb(0x262628), noWidth, false},
    // index 80
    {LM_CT("Cursor Line"), "CursorLine", CW, rgb(0xF0ECEC), 1.0f, false},
    {LM_CT("Piano"), "Piano", H, 0, noWidth, true},
    {LM_CT("White Keys"), "WhiteKeys", C, rgb(0xFFFFFF), noWidth, true},
    {LM_CT("Black Keys"), "BlackKeys", C, rgb(0x000000), noWidth, true},
    {LM_CT("Key Text"), "KeyText", C, rgb(0x010101), noWidth, true},
    {LM_CT("Vibrato"), "Vibrato", H, 0, noWidth, false},
    {LM_CT("Vibrato Rate Line"), "VibratoRateLine", CW, rgb(0x2EC433), 3.0f, false},
    {LM_CT("Vibrato Extent Line"), "VibratoExtentLine", CW, rgb(0xC42E33), 3.0f, false},
    {LM_CT("Shortterm Audio EGG"), "Shortterm Audio EGG", H, 0, noWidth, false},
    {LM_CT("Short Term Audio EGG Background"), "ShortTermAudioEGG Background", C, rgb(0x000000), noWidth, false},
    // index 90
    {LM_CT("EGG and Audio Line"), "EGG and AudioLine", CW, rgb(0xE4E4E4), 2.0f, false},
    {LM_CT("Derivative Line"), "DerivativeLine", CW, rgb(0x009F00), 2.0f, false},
    {LM_CT("dEGG Minimum Line"), "DEGGMinimumLine", CW, rgb(0x008080), 2.0f, false},
    {LM_CT("dEGG Maximum Line"), "DEGGMaximumLine", CW, rgb(0x800080), 2.0f, false},
    {LM_CT("Measurement Line"), "MeasurementLine", CW, rgb(0xD47400), 2.0f, false},
    {LM_CT("Criterion Level Line"), "CriterionLevelLine", CW, rgb(0xD47400), 2.0f, false},
    {LM_CT("EGG History"), "EGG History", H, 0, noWidth, false},
    {LM_CT("EGG History Background"), "EGG History Background", C, rgb(0x000000), noWidth, false},
    {LM_CT("CQ History Line"), "CQHistoryLine", CW, rgb(0xE4E4E4), 2.0f, false},
    {LM_CT("dEGG Minimum History Line"), "DEGGMinimumHistoryLine", CW, rgb(0x008080), 2.0f, false},
    // index 100
    {LM_CT("dEGG Maximum History Line"), "DEGGMaximumHistoryLine", CW, rgb(0x800080), 2.0f, false},
    {LM_CT("Toolbar"), "Toolbar", H, 0, noWidth, true},
    {LM_CT("Note Combo Low"), "Note Combo Low", C, rgb(0xB9BBFF), noWidth, true},
    {LM_CT("Note Combo High"), "Note Combo High", C, rgb(0xFFBBB9), noWidth, true},
    {LM_CT("Other"), "Other", H, 0, noWidth, true},
    {LM_CT("Image Export Area"), "Image Export Area", Alpha, rgba(0xFF50FF66), noWidth, false},
}};
// clang-format on

#undef LM_CT

} // namespace

const Entry& entry(int index)
{
    Q_ASSERT(index >= 0 && index < count);
    return entries[static_cast<std::size_t>(index)];
}

} // namespace ColorTableEntries
