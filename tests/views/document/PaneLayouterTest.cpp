// The pane layouter: channel bands, the columns of the vertical-axis layout at display scales 1
// and 2, where the time ruler goes, the stacked and horizontal layouts, and saved pane shares that
// are checked before they place anything.
#include "views/document/PaneLayouter.h"

#include "Engine/settings/WindowLayout.h"
#include "views/framework/WindowLayoutManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace PaneLayouterTests {

using P = PaneLayouter;

// An area of w × h pixels with exclusive right and bottom edges, as the view hands it over.
QRect areaOf(int w, int h)
{
    return QRect(QPoint(0, 0), QPoint(w, h));
}

constexpr std::uint32_t bitOf(int n)
{
    return 1u << n;
}

// Inputs measured as a document view would at scale s (sizes grow with the scale).
PaneLayoutInputs inputs(double s, const QRect& area, std::uint32_t flags, int mode)
{
    PaneLayoutInputs in;
    in.area = area;
    in.flags = flags;
    in.displayMode = mode;
    in.scale = s;
    in.timeScaleHeight = static_cast<int>(20 * s);
    in.timeScaleWidth = static_cast<int>(40 * s);
    in.rulerAmplitudeWidth = static_cast<int>(30 * s);
    in.waveAmplitudeWidth = static_cast<int>(36 * s);
    in.frequencyScaleWidth = static_cast<int>(44 * s);
    in.frequencyScaleHeight = {static_cast<int>(22 * s), static_cast<int>(24 * s)};
    in.intensityScaleWidth = static_cast<int>(38 * s);
    in.staffWidth = {static_cast<int>(100 * s), static_cast<int>(90 * s)};
    return in;
}

struct Laid
{
    WindowLayoutManager layout{93};
    std::uint32_t flags = 0;
    QRect item(int id) const { return layout.item(id).rect; }
    int w(int id) const { return P::widthOf(item(id)); }
    int h(int id) const { return P::heightOf(item(id)); }
    bool empty(int id) const { return P::isEmptyItem(item(id)); }
};

Laid run(const PaneLayoutInputs& in, Options::WindowLayout& options)
{
    Laid r;
    PaneLayouter layouter(in, options);
    r.flags = layouter.run(r.layout);
    return r;
}

// Waveform (7), time ruler (3), its amplitude scale (15), analyzer time scale (2), frequency
// scales (6), keyboard (0) and voice-range chart (1).
constexpr std::uint32_t usual = bitOf(0) | bitOf(1) | bitOf(2) | bitOf(3) | bitOf(6) | bitOf(7) | bitOf(15);

TEST(PaneLayouter, ChannelBandsShareTheHeightWithTheRemainderOnTop)
{
    struct Case
    {
        int channels;
        int rulerHeight;
        std::vector<int> bands;
    };
    const Case cases[] = {
        {3, 100, {34, 33, 33}},
        {2, 101, {51, 50}},
        {4, 102, {26, 26, 25, 25}},
        {1, 100, {100}},
    };
    for (const Case& c : cases) {
        // Bottom placement: node 18 leaves round(0.2 × H) for the ruler, of which 5 pixels (U at
        // scale 1) are the handle strip above it.
        const int areaHeight = 5 * (c.rulerHeight + 5);
        Options::WindowLayout options;
        PaneLayoutInputs in = inputs(1.0, areaOf(600, areaHeight), usual, 2);
        in.channels = c.channels;
        const Laid r = run(in, options);
        ASSERT_EQ(r.h(45), c.rulerHeight) << c.channels << " channels";
        const int rulers[4] = {6, 57, 58, 59};
        const int scales[4] = {23, 60, 61, 62};
        int top = r.item(45).top();
        for (int band = 0; band < c.channels; ++band) {
            SCOPED_TRACE(testing::Message() << c.channels << " channels, band " << band);
            EXPECT_EQ(r.h(rulers[band]), c.bands[size_t(band)]);
            EXPECT_EQ(r.item(rulers[band]).top(), top) << "bands follow each other without a gap";
            EXPECT_EQ(r.item(scales[band]).top(), top);
            EXPECT_EQ(r.w(scales[band]), 30) << "the amplitude scale column";
            EXPECT_EQ(r.layout.item(scales[band]).axisLength, c.bands[size_t(band)]);
            top += c.bands[size_t(band)];
        }
        EXPECT_EQ(top, r.item(45).bottom());
        for (int band = c.channels; band < 4; ++band)
            EXPECT_TRUE(r.empty(rulers[band])) << "no ruler for channel " << band + 1;
    }
}

TEST(PaneLayouter, WaveformBandsAndTheirScalesLineUpWithTheFrequencyScale)
{
    Options::WindowLayout options;
    PaneLayoutInputs in = inputs(1.0, areaOf(900, 600), usual | bitOf(4), 2);
    in.channels = 2;
    const Laid r = run(in, options);
    ASSERT_FALSE(r.empty(52));
    ASSERT_FALSE(r.empty(53));
    EXPECT_EQ(r.item(52).bottom(), r.item(53).top());
    EXPECT_LE(std::abs(r.h(52) - r.h(53)), 1);
    EXPECT_EQ(r.item(56).top(), r.item(53).bottom()) << "the lane's time scale under the last band";
    EXPECT_EQ(r.h(56), 20);
    for (int scale : {48, 49}) {
        EXPECT_EQ(r.item(scale).left(), r.item(0).left()) << "amplitude scale " << scale;
        EXPECT_EQ(r.item(scale).right(), r.item(0).right());
    }
    EXPECT_EQ(r.item(52).left(), r.item(2).left()) << "the waveform starts where the spectrogram does";
    EXPECT_EQ(r.item(52).right(), r.item(2).right());
}

TEST(PaneLayouter, ColumnsOfTheVerticalLayoutScaleWithTheDisplay)
{
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << s);
        const QRect area = areaOf(int(1000 * s), int(600 * s));
        Options::WindowLayout options;
        PaneLayoutInputs in = inputs(s, area, usual | bitOf(5), 3);
        in.harmonicWidth = int(16 * s);
        const Laid r = run(in, options);
        const int u = int(std::lround(5 * s));
        const int k = int(70 * s);
        // Left to right under the waveform lane: chart, keyboard, frequency scale, spectrogram,
        // handle, spectrum, harmonic labels.
        EXPECT_EQ(r.item(5).left(), 0);
        EXPECT_EQ(r.w(5), int(100 * s));
        EXPECT_EQ(r.item(4).left(), r.item(5).right());
        EXPECT_EQ(r.w(4), k);
        EXPECT_EQ(r.item(0).left(), r.item(4).right());
        EXPECT_EQ(r.w(0), int(44 * s));
        EXPECT_EQ(r.item(2).left(), r.item(0).right());
        EXPECT_EQ(r.item(27).left(), r.item(2).right());
        EXPECT_EQ(r.w(27), u) << "the splitter handle between the analyzers";
        EXPECT_EQ(r.item(3).left(), r.item(27).right());
        EXPECT_EQ(r.item(28).left(), r.item(3).right());
        EXPECT_EQ(r.w(28), int(16 * s));
        EXPECT_EQ(r.item(28).right(), area.right());
        // The spectrogram takes the golden share of what the chart, keyboard and scale leave.
        const int rest = P::widthOf(area) - int(100 * s) - k - int(44 * s) - int(16 * s);
        EXPECT_EQ(r.w(2), int(std::lround(rest * options.secondarySpectrumWidth)));
        // Rows: waveform lane, U-high handle (filler 33), analyzer, time-scale row; the ruler at
        // the bottom with its U-high handle (filler 24).
        EXPECT_EQ(r.h(33), u);
        EXPECT_EQ(r.item(33).bottom(), r.item(2).top());
        EXPECT_EQ(r.item(7).top(), r.item(2).bottom());
        EXPECT_EQ(r.h(7), int(20 * s));
        EXPECT_EQ(r.h(24), u);
        EXPECT_EQ(r.item(24).bottom(), r.item(45).top());
        EXPECT_EQ(r.item(45).bottom(), area.bottom());
        // The intensity scale sits under the spectrum, the time scale under the spectrogram.
        EXPECT_EQ(r.item(8).left(), r.item(3).left());
        EXPECT_EQ(r.item(8).right(), r.item(3).right());
        EXPECT_EQ(r.item(7).right(), r.item(2).right());
        // Filler 37 is the whole gap between the analyzers, one scale pixel taller at each end.
        EXPECT_EQ(r.item(37).left(), r.item(27).left());
        EXPECT_EQ(r.item(37).right(), r.item(27).right());
        EXPECT_EQ(r.item(37).top(), r.item(2).top() - int(s));
        EXPECT_EQ(r.item(37).bottom(), r.item(7).bottom() + int(s));
        // Scale information for the panes.
        EXPECT_EQ(r.layout.item(7).axisOffset, r.item(2).left());
        EXPECT_EQ(r.layout.item(8).axisLength, r.h(3));
        EXPECT_EQ(r.layout.item(34).axisOffset, int(12 * s));
        EXPECT_EQ(r.layout.item(34).secondValue, int(2 * s));
        EXPECT_EQ(r.layout.item(3).partner, 28);
        EXPECT_TRUE(r.layout.item(8).vertical);
        EXPECT_FALSE(r.layout.item(0).vertical);
        // The waveform lane ends where the spectrogram does; the gap and the free corner follow.
        EXPECT_EQ(r.item(52).right(), r.item(2).right());
        EXPECT_EQ(r.item(79).left(), r.item(52).right());
        EXPECT_EQ(r.w(79), int(std::lround(u * 0.618)));
        EXPECT_EQ(r.item(10).left(), r.item(79).right());
    }
}

TEST(PaneLayouter, TimeRulerPlacementAndVisibility)
{
    Options::WindowLayout options;
    const QRect area = areaOf(800, 500);
    PaneLayoutInputs in = inputs(1.0, area, usual | bitOf(20), 2);

    const Laid bottom = run(in, options);
    EXPECT_EQ(bottom.item(14).top(), 0);
    EXPECT_EQ(bottom.item(45).bottom(), 500);
    EXPECT_EQ(bottom.h(45) + bottom.h(24), 100) << "the ruler's share of the height";
    EXPECT_EQ(bottom.item(34).bottom(), 500) << "its time scale at the bottom of the ruler";
    EXPECT_EQ(bottom.h(34), 20);

    in.timeRulerOnTop = true;
    const Laid top = run(in, options);
    EXPECT_EQ(top.item(45).top(), 0);
    EXPECT_EQ(top.item(24).top(), top.item(45).bottom()) << "the handle strip below the ruler";
    EXPECT_EQ(top.item(14).top(), top.item(24).bottom());
    EXPECT_EQ(top.item(14).bottom(), 500);
    int item = -1;
    const QRect handle = top.item(24);
    EXPECT_EQ(top.layout.splitterAt(QPoint(400, (handle.top() + handle.bottom()) / 2), &item), 8)
        << "dragging the strip grabs splitter 8";

    in.timeRulerOnTop = false;
    in.flags &= ~bitOf(3);
    const Laid hidden = run(in, options);
    EXPECT_EQ(hidden.item(14), QRect(QPoint(0, 0), QPoint(800, 500)));
    for (int id : {45, 6, 23, 24})
        EXPECT_TRUE(hidden.empty(id)) << "item " << id;

    // A ruler lower than three time scales keeps no time scale of its own.
    options.timeRulerHeight2 = 0.1;
    in.flags |= bitOf(3);
    const Laid low = run(in, options);
    ASSERT_LT(low.h(45), 3 * 20);
    EXPECT_TRUE(low.empty(34));
    EXPECT_FALSE(low.empty(6));
}

TEST(PaneLayouter, SpectrumOnlyShowsTheIntensityScaleUnderTheSpectrum)
{
    Options::WindowLayout options;
    PaneLayoutInputs in = inputs(1.0, areaOf(800, 500), usual | bitOf(5), 1);
    const Laid r = run(in, options);
    EXPECT_FALSE(r.flags & bitOf(2)) << "no analyzer time scale without a time axis";
    EXPECT_FALSE(r.empty(8));
    EXPECT_TRUE(r.empty(7));
    EXPECT_EQ(r.item(8).top(), r.item(2).bottom());
    EXPECT_EQ(r.layout.item(2).partner, 28);
}

TEST(PaneLayouter, StackedAndHorizontalLayouts)
{
    const QRect area = areaOf(1000, 700);
    {
        // Spectrogram with a vertical axis, the spectrum with a horizontal one below it.
        Options::WindowLayout options;
        options.spectrumFrequencyVertical = false;
        const Laid r = run(inputs(1.0, area, usual | bitOf(5), 3), options);
        EXPECT_EQ(r.item(37).top(), r.item(32).bottom()) << "the handle below the spectrogram part";
        EXPECT_GT(r.item(3).top(), r.item(37).top());
        EXPECT_EQ(r.item(1).top(), r.item(3).bottom()) << "the spectrum's frequency scale under it";
        EXPECT_EQ(r.h(1), 24);
        EXPECT_TRUE(r.layout.item(1).vertical);
        EXPECT_EQ(r.layout.item(3).partner, 29);
        int item = -1;
        EXPECT_EQ(r.layout.splitterAt(QPoint(500, r.item(37).top() + 2), &item), 12);
    }
    {
        // Everything with horizontal frequency axes: time runs down the left column.
        Options::WindowLayout options;
        options.spectrogramFrequencyVertical = false;
        options.spectrumFrequencyVertical = false;
        const Laid r = run(inputs(1.0, area, usual, 2), options);
        EXPECT_TRUE(r.flags & bitOf(5)) << "the time and intensity scales come together";
        EXPECT_EQ(r.item(2).left(), r.item(7).right()) << "the time scale left of the spectrogram";
        EXPECT_EQ(r.w(7), 40);
        EXPECT_EQ(r.item(0).top(), r.item(2).bottom()) << "the frequency scale under it";
        EXPECT_EQ(r.item(4).top(), r.item(0).bottom()) << "then the keyboard";
        EXPECT_EQ(r.item(5).top(), r.item(4).bottom()) << "then the voice-range chart";
        EXPECT_EQ(r.h(5), 100);
        EXPECT_EQ(r.layout.item(7).axisLength, r.h(2));
        EXPECT_TRUE(r.layout.item(0).vertical);
    }
}

TEST(PaneLayouter, SavedSharesOutsideTheirRangeFallBackToTheDefaultLayout)
{
    const QRect area = areaOf(900, 600);
    const PaneLayoutInputs in = inputs(1.0, area, usual | bitOf(5), 3);
    Options::WindowLayout defaults;
    const Laid expected = run(in, defaults);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double wave, ruler, secondary;
    };
    const Case cases[] = {{nan, nan, nan}, {inf, -inf, inf}, {5.0, 1.0, -3.0}, {-0.5, 0.95, 1e300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wave << " " << c.ruler << " " << c.secondary);
        Options::WindowLayout stored;
        stored.waveViewHeight2 = c.wave;
        stored.timeRulerHeight2 = c.ruler;
        stored.secondarySpectrumWidth = c.secondary;
        const Laid r = run(in, stored);
        for (int id = 0; id < 93; ++id)
            EXPECT_EQ(r.item(id), expected.item(id)) << "item " << id;
        EXPECT_EQ(stored.waveViewHeight2, defaults.waveViewHeight2) << "the record is corrected";
        EXPECT_EQ(stored.secondarySpectrumWidth, defaults.secondarySpectrumWidth);
        EXPECT_GT(r.w(2), 0);
        EXPECT_GT(r.h(2), 0);
    }
    // Shares inside their range are kept; small ones are raised to the minimum.
    Options::WindowLayout kept;
    kept.waveViewHeight2 = 0.05;
    kept.timeRulerHeight2 = 0.3;
    kept.secondarySpectrumWidth = 0.5;
    run(in, kept);
    EXPECT_EQ(kept.waveViewHeight2, 0.1);
    EXPECT_EQ(kept.timeRulerHeight2, 0.3);
    EXPECT_EQ(kept.secondarySpectrumWidth, 0.5);
}

} // namespace PaneLayouterTests
