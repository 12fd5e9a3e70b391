// The spectrum pane's painter on a real rasteriser. A known spectrum (a floor at -80 dB, peaks at
// 50 Hz / -20 dB and 150 Hz / -40 dB) drawn as fill and curve with the frequency axis horizontal
// and vertical: the curve's highest pixels at the right frequencies and levels, the fill between
// the curve and the level axis' low end and nothing beyond the curve. Then two frequency filters:
// the selected one shows its edge, band, button and strength handles, the other only its enable
// toggle and solo marker, each cut from the handle atlas at its frequency. Last, the fill follows
// the settings from the next frame on: the gradient switched on and off, and the spectrum type
// changed, while the pane shows.
#include "rhi/GpuScene.h"

#include "SyntheticSpectrum.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/ColorTable.h"
#include "rhi/HandleAtlas.h"
#include "views/frequency/GLPainterParent.h"
#include "views/painters/FreqColorEntries.h"
#include "views/painters/SpectrumGLPainter.h"

namespace {
class SpectrumHost : public GLPainterParent
{
public:
    explicit SpectrumHost(const QRect& pane) : rect(pane) {}
    bool drawSliderOverlay() override { return false; }
    void addCursorLines(LineSinkWriter*, bool, float, float) override {}
    bool drawSliders(bool) override { return false; }
    bool slidersVisible() override { return true; }
    const SliderSet& hoveredSliders() override { return hovered; }
    void setVisibleFrameRange(const FrameRange&) override {}
    const QRect* paneRect() override { return &rect; }

    SliderSet hovered;
    QRect rect;
};

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

/// The first pixel of `color` walking from `from` by `step`, or (-1, -1).
QPoint firstOf(const QImage& image, QPoint from, QPoint step, int count, QColor color, int tolerance)
{
    for (int i = 0; i < count; ++i, from += step)
        if (near(image.pixelColor(from), color, tolerance))
            return from;
    return QPoint(-1, -1);
}

void prepareOptions(Options::SkarnelOptions& options)
{
    options.analyzerDisplayType->spectrumType2 = 2; // one-colour fill and curve
    options.analyzerDisplayType->useSpectrumTransparency = false;
    options.analyzerDisplayType->normalizeSpectrum = true;
    options.analyzerDisplayType->harmonicsLabel = false;
    options.analyzerData.normalizedSpectrumRange = 100.0; // -100 .. 0 dB
    options.drawTempered = false;
}
} // namespace

TEST(SpectrumPixels, CurveAndFillOfAKnownSpectrumInBothOrientations)
{
    // The two rasterisers shade the smoothed edges of the vertical pane's curve differently (up
    // to about 35 levels on its edge pixels); every pixel check below holds on each of them.
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends({}, 40);

    GpuScene scene(360, 220);
    prepareOptions(scene.engine.handle->getOptions());
    SyntheticSpectrum spectrum;
    // Pane A: 200 x 100 at (20, 10), frequency to the right (1 Hz per pixel), level upward
    // (-L dB on pane row L). Pane B: 100 x 200 at (240, 10), frequency upward, level to the right
    // (L dB at pane column 100 + L).
    const QRect rectA(20, 10, 200, 100), rectB(240, 10, 100, 200);
    DeviceContext dcA(&spectrum.axis), dcB(&spectrum.axis);
    dcA.frequencyVertical = false;
    dcA.width = 200;
    dcA.height = 100;
    dcB.frequencyVertical = true;
    dcB.width = 100;
    dcB.height = 200;
    SpectrumHost hostA(rectA), hostB(rectB);
    SpectrumGLPainter painterA(&hostA, scene.session, &dcA, &spectrum.model);
    SpectrumGLPainter painterB(&hostB, scene.session, &dcB, &spectrum.model);
    for (auto [painter, rect] : {std::pair{&painterA, rectA}, std::pair{&painterB, rectB}}) {
        SpectrumGLPainter* p = painter;
        const QSize size = rect.size();
        scene.addPane(
            rect,
            [p, size](RhiRenderContext& ctx) {
                p->onResize(size.width(), size.height(), 1.0);
                p->initializeGraphics(ctx);
            },
            [p](RhiRenderContext& ctx) { p->registerDrawables(ctx); });
    }
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);

    const QColor line = ColorTable::getColor(FreqColorEntries::spectrumLine);
    const QColor fill = ColorTable::getColor(FreqColorEntries::spectrumFill);
    // The curve's highest pixel per frequency (pane A, columns 20 + f), within the line's width.
    for (int hertz : {50, 100, 150, 25}) {
        const QPoint top = firstOf(image, QPoint(20 + hertz, 10), QPoint(0, 1), 100, line, 40);
        const int row = 10 + int(-SyntheticSpectrum::levelAt(hertz));
        EXPECT_NEAR(top.y(), row, 2) << hertz << " Hz: the curve's top in pane A";
        // Fill below the curve (and below a peak's steep flanks, which reach the floor at -80 dB)
        // down to the pane's bottom; nothing above the curve.
        expectRegion(image, QRect(20 + hertz, 94, 1, 15), fill, 3, "fill under the curve");
        expectRegion(image, QRect(20 + hertz, 10, 1, row - 10 - 3), sceneBackground(), 3, "nothing above the curve");
    }
    // Pane B: f Hz on pane row 199 - f; the curve's rightmost pixel at column 100 + L.
    for (int hertz : {50, 100, 150}) {
        const int row = 10 + 199 - hertz;
        const QPoint right = firstOf(image, QPoint(339, row), QPoint(-1, 0), 100, line, 40);
        const int column = 240 + 100 + int(SyntheticSpectrum::levelAt(hertz));
        EXPECT_NEAR(right.x(), column, 2) << hertz << " Hz: the curve's right end in pane B";
        expectRegion(image, QRect(240, row, 16, 1), fill, 3, "fill left of the curve and its flanks");
        expectRegion(image, QRect(column + 3, row, 340 - column - 3, 1), sceneBackground(), 3, "nothing beyond");
    }
}

namespace {
/// How many of the atlas cell's opaque texels show unchanged at `at` (window pixels); `opaque`
/// receives their number.
int shownTexels(const QImage& image, QPoint at, int type, int state, QSize size, int* opaque)
{
    const HandleAtlas& atlas = HandleAtlas::getInstance();
    const QRect source(atlas.getSourceRect(type, state).topLeft(), size);
    int shown = 0;
    *opaque = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QColor texel = atlas.image.pixelColor(source.topLeft() + QPoint(x, y));
            if (texel.alpha() < 255)
                continue;
            ++*opaque;
            shown += near(image.pixelColor(at + QPoint(x, y)), texel, 3) ? 1 : 0;
        }
    return shown;
}
} // namespace

TEST(SpectrumPixels, FilterHandlesAtTheirFrequencies)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 260);
    prepareOptions(scene.engine.handle->getOptions());
    SyntheticSpectrum spectrum;
    // A 200 x 240 pane at (20, 10), frequency to the right at 1 Hz per pixel: band edges are
    // columns, the controls lie along them (a 240-pixel edge has room for the strength slider).
    const QRect rect(20, 10, 200, 240);
    DeviceContext dc(&spectrum.axis);
    dc.frequencyVertical = false;
    dc.width = 200;
    dc.height = 240;
    FilterControlLayout layout;
    FrequencyFilterMetrics(1.0, 1.5).layout(layout, 240, false, 0);
    ASSERT_TRUE(layout.hasSlider());
    dc.filterLayout = &layout;
    FrequencyFilterData& filters = scene.session->getSliderData().frequencyFilter;
    filters.filters = {FrequencyFilter(40.0f, 60.0f, 1.0f), FrequencyFilter(120.0f, 160.0f, 1.0f)};
    filters.activeFilter = &filters.filters[0];
    SpectrumHost host(rect);
    SpectrumGLPainter painter(&host, scene.session, &dc, nullptr);
    scene.addPane(
        rect,
        [&](RhiRenderContext& ctx) {
            painter.onResize(rect.width(), rect.height(), 1.0);
            painter.initializeGraphics(ctx);
        },
        [&](RhiRenderContext& ctx) { painter.registerDrawables(ctx); });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);

    const int m = HandleAtlas::getInstance().size;
    ASSERT_GT(m, 0);
    const QSize cell(m, m), pill(m, 2 * m);
    const auto place = [&](int edgeHz, double across) {
        // Centred on the edge's column, near side at `across`, rounded half away from zero.
        return rect.topLeft() + QPoint(int(std::lround(edgeHz - m / 2.0)), int(std::lround(across)));
    };
    const double middle = rect.height() / 2.0 - m;
    const double knob = FrequencyFilterMetrics::strengthToPixel(layout, 1.0) - m / 2.0;
    struct Handle
    {
        const char* what;
        int edgeHz;
        double across;
        int type, state;
        QSize size;
        bool drawn;
    };
    const Handle handles[] = {
        // The selected band: edges, band, buttons (inclusive mode: "+" chosen, "-" dim), enable,
        // solo, delete and the strength knob on the lower edge.
        {"lower edge", 40, middle, HandleAtlas::VerticalPill, 0, pill, true},
        {"upper edge", 60, middle, HandleAtlas::VerticalPill, 0, pill, true},
        {"band", 60, layout.moveHandle.start, HandleAtlas::VerticalGripPill, 0, pill, true},
        {"inclusive", 40, layout.inclusiveButton.start, HandleAtlas::PlusBadge, 1, cell, true},
        {"exclusive", 40, layout.exclusiveButton.start, HandleAtlas::MinusBadge, 2, cell, true},
        {"enable", 60, layout.enableToggle.start, HandleAtlas::CheckBadge, 0, cell, true},
        {"solo", 60, layout.soloToggle.start, HandleAtlas::Disc, 0, cell, true},
        {"delete", 60, layout.deleteButton.start, HandleAtlas::CrossBadge, 0, cell, true},
        {"strength", 40, knob, HandleAtlas::Dot, 0, cell, true},
        // The other band: enable and solo only.
        {"other enable", 160, layout.enableToggle.start, HandleAtlas::CheckBadge, 0, cell, true},
        {"other solo", 160, layout.soloToggle.start, HandleAtlas::Disc, 0, cell, true},
        {"other lower edge", 120, middle, HandleAtlas::VerticalPill, 0, pill, false},
        {"other band", 160, layout.moveHandle.start, HandleAtlas::VerticalGripPill, 0, pill, false},
        {"other delete", 160, layout.deleteButton.start, HandleAtlas::CrossBadge, 0, cell, false},
        {"other strength", 120, knob, HandleAtlas::Dot, 0, cell, false},
    };
    for (const Handle& h : handles) {
        int opaque = 0;
        const int shown = shownTexels(image, place(h.edgeHz, h.across), h.type, h.state, h.size, &opaque);
        ASSERT_GT(opaque, 10) << h.what;
        if (h.drawn)
            EXPECT_GE(shown, opaque * 95 / 100) << h.what << ": " << shown << " of " << opaque << " texels";
        else
            EXPECT_LE(shown, opaque / 4) << h.what << ": " << shown << " of " << opaque << " texels";
    }
}

namespace {
/// How many pixels of `region` differ between the two grabs by more than `tolerance` in a channel.
int differingPixels(const QImage& a, const QImage& b, const QRect& region, int tolerance)
{
    int differing = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            differing += near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance) ? 0 : 1;
    return differing;
}
} // namespace

TEST(SpectrumPixels, FillFollowsTheSettingsChangedWhileThePaneShows)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 120);
    Options::AnalyzerDisplayType& display = *scene.engine.handle->getOptions().analyzerDisplayType;
    prepareOptions(scene.engine.handle->getOptions());
    display.spectrumType2 = 5; // colour-map fill and curve
    SyntheticSpectrum spectrum;
    // 200 x 100 at (20, 10), frequency to the right at 1 Hz per pixel, level upward: the floor
    // (-80 dB) on window row 90.
    const QRect rect(20, 10, 200, 100);
    DeviceContext dc(&spectrum.axis);
    dc.frequencyVertical = false;
    dc.width = rect.width();
    dc.height = rect.height();
    SpectrumHost host(rect);
    SpectrumGLPainter painter(&host, scene.session, &dc, &spectrum.model);
    scene.addPane(
        rect,
        [&](RhiRenderContext& ctx) {
            painter.onResize(rect.width(), rect.height(), 1.0);
            painter.initializeGraphics(ctx);
        },
        [&](RhiRenderContext& ctx) { painter.registerDrawables(ctx); });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    // Under the floor between 10 and 40 Hz (clear of the 50 Hz peak's flanks), above the bottom.
    const QRect underCurve(30, 96, 30, 12);
    const int area = underCurve.width() * underCurve.height();

    const QImage solid = scene.grab();
    display.useSpectrumTransparency = true;
    const QImage gradient = scene.grab();
    EXPECT_GE(differingPixels(solid, gradient, underCurve, 10), area * 9 / 10)
        << "the gradient switched on shows at the next frame";
    display.useSpectrumTransparency = false;
    EXPECT_EQ(differingPixels(solid, scene.grab(), underCurve, 2), 0) << "and switched off again";

    display.spectrumType2 = 2; // one-colour fill and curve
    const QImage image = scene.grab();
    GpuScene::save(image);
    expectRegion(image, underCurve, ColorTable::getColor(FreqColorEntries::spectrumFill), 3,
                 "the one-colour fill at the next frame");
}
