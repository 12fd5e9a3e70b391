// The four analyzer display modes: what each shows, which keyboard and voice-range bits a command
// concerns, the hop and column fits of the frequency input, entering a mode, following a frame,
// and snapping the hover readout to a peak.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/AnalyzerHoverRecord.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/HoverCurveSource.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/WindowLayout.h"

#include <gtest/gtest.h>

namespace AnalyzerDisplayModeTests {

using Options::WindowVisibility;

TEST(AnalyzerDisplayMode, WhatEachModeShows)
{
    for (int other : {0, 4, -1, 99})
        EXPECT_EQ(AnalyzerDisplayMode::get(other)->modeId(), 0) << other;
    // spectrogram, analyzer, time axis, spectrum only, keeps time range, time panes, spectrum,
    // both views, time panes for cursor, spectrogram panes, beside spectrogram, shares wave axis
    const struct
    {
        int mode;
        bool flags[12];
    } cases[] = {
        {1, {false, true, false, true, false, false, true, false, false, false, false, false}},
        {2, {true, true, true, false, true, true, false, false, true, true, true, true}},
        {3, {true, true, true, false, true, true, true, true, true, true, true, true}},
        {0, {false, false, true, false, true, true, false, false, true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const AnalyzerDisplayMode* m = AnalyzerDisplayMode::get(c.mode);
        EXPECT_EQ(m->modeId(), c.mode);
        const bool got[12] = {m->showsSpectrogram(),        m->showsAnalyzer(),          m->hasTimeAxis(),
                              m->isSpectrumOnly(),          m->keepsTimeRange(),         m->showsTimePanes(),
                              m->showsSpectrum(),           m->showsBothFrequencyViews(), m->showsTimePanesForCursor(),
                              m->showsSpectrogramPanes(),   m->placesPanesBesideSpectrogram(),
                              m->sharesWaveTimeAxis(FrameRange(0, 10))};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(got[i], c.flags[i]) << "flag " << i;
        EXPECT_EQ(m->isNoAnalyzer(), c.mode == 0);
        EXPECT_EQ(m->spectrumOnlyQuery(), c.mode == 1);
    }
}

TEST(AnalyzerDisplayMode, KeyboardAndVoiceRangeCommandsPickTheirBits)
{
    const auto bits = [](const Options::WindowLayout& l) { return l.windowVisibility.bits(); };
    Options::WindowLayout layout;
    layout.windowVisibility.setBits(0);

    // The spectrum alone: the keyboard beside the spectrum (bit 21), never the spectrogram's.
    const AnalyzerDisplayMode* spectrum = AnalyzerDisplayMode::get(1);
    spectrum->toggleKeyboard(layout);
    EXPECT_EQ(bits(layout), 1u << WindowVisibility::spectrumPianoKeyboard);
    EXPECT_TRUE(spectrum->isKeyboardShown(layout));
    spectrum->toggleAmbitus(layout);
    EXPECT_TRUE(layout.windowVisibility.isSet(WindowVisibility::spectrumStaffView));

    // Both views: one keyboard serves both while their frequency axes agree.
    const AnalyzerDisplayMode* both = AnalyzerDisplayMode::get(3);
    layout.windowVisibility.setBits(1u << WindowVisibility::spectrogramPianoKeyboard);
    layout.spectrogramFrequencyVertical = layout.spectrumFrequencyVertical = true;
    EXPECT_TRUE(both->isSpectrumKeyboardShown(layout));
    both->toggleSpectrumKeyboard(layout);
    EXPECT_EQ(bits(layout), 0u);
    layout.spectrumFrequencyVertical = false;
    both->toggleSpectrumKeyboard(layout);
    EXPECT_EQ(bits(layout), 1u << WindowVisibility::spectrumPianoKeyboard);
    both->toggleSpectrumAmbitus(layout);
    EXPECT_TRUE(both->isSpectrumAmbitusShown(layout));
    EXPECT_FALSE(both->isAmbitusShown(layout));

    // The spectrogram alone answers the spectrum's queries from the spectrogram's bits.
    const AnalyzerDisplayMode* spectrogram = AnalyzerDisplayMode::get(2);
    layout.windowVisibility.setBits(0);
    spectrogram->toggleSpectrumAmbitus(layout);
    EXPECT_EQ(bits(layout), 1u << WindowVisibility::spectrogramStaffView);
}

// An input of `width` columns at 1000 frames a second.
FreqViewModelInput input(int width, int mode)
{
    FreqViewModelInput in;
    in.secondsPerFrame = 0.001;
    in.setDisplayMode(mode, -1);
    in.setWidth(width);
    in.setTotalFrames(1000000);
    return in;
}

TEST(AnalyzerDisplayMode, HopsAndColumnFits)
{
    const AnalyzerDisplayMode* spectrogram = AnalyzerDisplayMode::get(2);
    FreqViewModelInput in = input(500, 2);
    int covered = -1;
    int hop = 7;
    spectrogram->computeHop(in, 10000, &covered, &hop);
    EXPECT_EQ(hop, 20);
    EXPECT_EQ(covered, 10000);
    in.width = 0;
    hop = 7;
    spectrogram->computeHop(in, 10000, &covered, &hop);
    EXPECT_EQ(hop, 7) << "no columns: the hop passed in stays";
    hop = 0;
    spectrogram->computeHop(in, 10000, &covered, &hop);
    EXPECT_EQ(hop, 1);
    EXPECT_EQ(covered, 0);
    FreqViewModelInput single = input(500, 1);
    single.windowSize = 2048;
    hop = 7;
    AnalyzerDisplayMode::get(1)->computeHop(single, 10000, &covered, &hop);
    EXPECT_EQ(hop, single.hop);
    EXPECT_EQ(covered, 2048);

    // Fits: the range widened to the column boundary before it must fit the width; centred; never
    // before column 0.
    const struct
    {
        FrameRange frames;
        int hop;
        FrameRange pending;
    } cases[] = {
        {{1000, 3000}, 20, {50, 150}},
        {{1010, 3010}, 21, {45, 145}},
        {{0, 150}, 2, {0, 100}}, // centring would start at column -12
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames.start);
        FreqViewModelInput fit = input(100, 2);
        fit.fitFrameRange(c.frames);
        EXPECT_EQ(fit.hop, c.hop);
        EXPECT_EQ(fit.pendingColumnRange, c.pending);
        EXPECT_LE(fit.pendingColumnRange.start * fit.hop, c.frames.start);
        EXPECT_GE(fit.pendingColumnRange.end * fit.hop, c.frames.end);
    }
}

TEST(AnalyzerDisplayMode, EnteringTheSpectrumAndComingBack)
{
    FreqViewModelInput in = input(100, 2);
    in.windowSize = 512;
    in.setFrameRangeAndHop(FrameRange(10000, 20000));
    in.applyPendingRange();
    ASSERT_EQ(in.hop, 100);

    // The spectrum shows one window-long column at the cursor.
    EXPECT_TRUE(in.setDisplayMode(1, 15000));
    EXPECT_EQ(in.hop, 512);
    EXPECT_EQ(in.visibleColumns, 1);
    EXPECT_EQ(in.pendingColumnRange, FrameRange(29, 30));
    EXPECT_EQ(in.visibleColumnRange, FrameRange(29, 30));
    EXPECT_DOUBLE_EQ(in.timeRange.start, 29 * 512 * 0.001);
    EXPECT_FALSE(in.setDisplayMode(1, 15000)) << "the same mode only re-fits";
    EXPECT_EQ(in.pendingColumnRange, FrameRange(29, 30));
    in.setWidth(100); // the pane is laid out again for the spectrogram

    // Back to the spectrogram: its time range is restored around the view.
    EXPECT_TRUE(in.setDisplayMode(2, 15000));
    EXPECT_EQ(in.hop, 100);
    EXPECT_EQ(in.visibleColumns, 100);
    EXPECT_EQ(in.visibleColumnRange, FrameRange(100, 200));
}

TEST(AnalyzerDisplayMode, FollowingAFrameScrollsOrTurnsThePage)
{
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        FreqViewModelInput in = input(100, 2);
        in.setHop(10);
        in.setColumnRange(FrameRange(0, 100));
        in.applyPendingRange();
        in.followContinuously = continuous;
        in.followLock = 1;
        EXPECT_EQ(in.getDisplayMode()->followFrame(in, 1234), 1240);
        EXPECT_EQ(in.pendingColumnRange, continuous ? FrameRange(24, 124) : FrameRange(100, 200));
        EXPECT_EQ(in.followLock, continuous ? 2 : 0);
    }
    // The spectrum alone turns to the page before the frame's.
    FreqViewModelInput single = input(100, 1);
    single.setColumnRange(FrameRange(4, 5));
    single.applyPendingRange();
    single.getDisplayMode()->followFrame(single, 5 * single.hop + 3);
    EXPECT_EQ(single.pendingColumnRange, FrameRange(4, 5));
}

// Peaks of two curves at known display positions.
class Curves : public HoverCurveSource
{
public:
    bool hasData() const override { return true; }
    void findPeaks(int kind, int, std::vector<Peak>& out) const override
    {
        if (kind == 2)
            out = {{440.0, -10.0, QPointF(100, 50)}, {880.0, -20.0, QPointF(200, 80)}};
        if (kind == 1)
            out = {{300.0, -30.0, QPointF(150, 60)}};
    }
};

TEST(AnalyzerDisplayMode, HoverSnapsToTheNearestPeakOfTheCurvesShown)
{
    Curves curves;
    Options::AnalyzerDisplayType display;
    AnalyzerHoverRecord hover;
    hover.curves = &curves;
    hover.display = &display;
    hover.pointer = QPointF(190, 70);
    AnalyzerDisplayMode::get(1)->snapHoverToCurve(hover);
    EXPECT_TRUE(hover.showFrequency && hover.showNote && hover.showLevel);
    EXPECT_EQ(hover.frequency, 880.0);
    EXPECT_EQ(hover.curveKind, 2);
    EXPECT_FALSE(hover.labelText.isEmpty()) << "the main spectrum's label is rebuilt";
    EXPECT_EQ(AnalyzerDisplayMode::get(1)->reevaluateHoverCurve(hover, 105.0), -10.0);

    AnalyzerDisplayMode::get(3)->snapHoverToCurve(hover);
    EXPECT_EQ(hover.frequency, 300.0);
    EXPECT_EQ(hover.curveKind, 1);
    EXPECT_TRUE(hover.labelText.isEmpty());

    AnalyzerDisplayMode::get(0)->snapHoverToCurve(hover);
    EXPECT_FALSE(hover.showFrequency || hover.showNote || hover.showLevel);
    EXPECT_EQ(AnalyzerDisplayMode::get(0)->peakAtCursor(&curves, 500.0, 0.0), 500.0);
    EXPECT_EQ(AnalyzerDisplayMode::get(2)->peakAtCursor(&curves, 500.0, 0.0), 440.0);
}

} // namespace AnalyzerDisplayModeTests
