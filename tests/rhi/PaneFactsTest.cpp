// The facts a pane gives as its accessible description: the fixed keys in their order, numbers
// written without the locale, "none" for a missing cursor or selection, the frequency axis of a
// converter at its two edges, and a pitch line by its first and last points and its range.
#include "rhi/PaneFacts.h"

#include "Engine/settings/LinLogConverter.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace PaneFactsTest_detail {

struct FactsCase
{
    const char* what;
    std::function<void(PaneFacts&)> fill;
    const char* text;
};

class PaneFactsText : public ::testing::TestWithParam<FactsCase>
{
};

TEST_P(PaneFactsText, ReadsAsWritten)
{
    // A German default locale would write commas: the facts never follow it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PaneFacts facts;
    GetParam().fill(facts);
    QLocale::setDefault(before);
    EXPECT_EQ(facts.text().toStdString(), GetParam().text) << GetParam().what;
}

LinLogConverter logarithmicAxis()
{
    LinLogConverter axis(16.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(true, 65.0, 4186.0);
    axis.setNumPixels(500);
    return axis;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, PaneFactsText,
    ::testing::Values(
        FactsCase{"a time axis with cursor, selection and playhead",
                  [](PaneFacts& f) { f.addTimeAxis(true, 1.5, 4.0, 500, 2.25, std::make_pair(1.75, 3.0), 3.125); },
                  "time axis: horizontal; time start: 1.500000 s; time end: 4.000000 s; seconds per pixel: 0.005; "
                  "cursor: 2.250000 s; selection: 1.750000 to 3.000000 s; playhead: 3.125000 s"},
        FactsCase{"a vertical time axis without any",
                  [](PaneFacts& f) { f.addTimeAxis(false, 0.0, 10.0, 3, std::nullopt, std::nullopt, std::nullopt); },
                  "time axis: vertical; time start: 0.000000 s; time end: 10.000000 s; seconds per pixel: "
                  "3.333333333; cursor: none; selection: none; playhead: none"},
        FactsCase{"an axis of no pixels has no step",
                  [](PaneFacts& f) { f.addTimeAxis(true, 2.0, 2.0, 0, 0.0, std::nullopt, std::nullopt); },
                  "time axis: horizontal; time start: 2.000000 s; time end: 2.000000 s; seconds per pixel: 0; "
                  "cursor: 0.000000 s; selection: none; playhead: none"},
        // The built-in scale's ends moved to piano-key edges.
        FactsCase{"a frequency axis at its converter's edges",
                  [](PaneFacts& f) { f.addFrequencyAxis(true, logarithmicAxis()); },
                  "frequency axis: vertical; frequency scale: logarithmic; frequency low: 63.807 Hz; frequency high: "
                  "4508.721 Hz"},
        FactsCase{"levels in decibels and linear amplitudes",
                  [](PaneFacts& f) {
                      f.addLevelAxis(true, -5.0, -35.25, true);
                      f.addLevelAxis(false, 1.0, -0.5, false);
                  },
                  "level axis: vertical; level top: -5.00 dB; level bottom: -35.25 dB; level axis: horizontal; "
                  "level top: 1.0000; level bottom: -0.5000"},
        // Note indices count from C0; the facts give MIDI numbers (A3 of 220 Hz is 57).
        FactsCase{"notes ascending, each once, and none",
                  [](PaneFacts& f) {
                      f.addNotes("lit keys", {52, 45, 52});
                      f.addNotes("notes", {});
                  },
                  "lit keys: 57 64; notes: none"},
        // Points come in the order of time: a falling line starts high; its range holds a dip.
        FactsCase{"a pitch line by its ends in time and its range",
                  [](PaneFacts& f) {
                      PaneFacts::PitchLine line;
                      line.add(0.25, 440.0);
                      line.add(0.26, 219.996);
                      line.add(1.5, 330.126);
                      f.addPitchLine(line);
                  },
                  "pitch line: 3 points; pitch line start: 440.00 Hz at 0.250000 s; pitch line end: 330.13 Hz at "
                  "1.500000 s; pitch line range: 220.00 to 440.00 Hz"},
        FactsCase{"a pitch line of no points is none alone",
                  [](PaneFacts& f) { f.addPitchLine(PaneFacts::PitchLine()); }, "pitch line: none"}),
    [](const ::testing::TestParamInfo<FactsCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace PaneFactsTest_detail
