// Frequency rulers on the real GPU window: a ruler added at the frequency under the cursor (the
// frequency scale's "Insert New Ruler Here") is drawn as a half-transparent band across the
// spectrogram and the spectrum at that frequency's pixel, the next frames keep it, deleting the
// rulers takes the band away again, and a zoom of the frequency axis moves it with its frequency.
#include "DocumentOnScreen.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/RulerData.h"
#include "rhi/RhiColorEntries.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace RulerPixelsTests {

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The colour a pixel takes when the free-ruler colour is laid over it at half opacity.
QRgb underRuler(QRgb below)
{
    const QColor ruler = ColorTable::getColor(RhiColorEntries::rulerA);
    auto mix = [](int top, int bottom) { return (top + bottom + 1) / 2; };
    return qRgb(mix(ruler.red(), qRed(below)), mix(ruler.green(), qGreen(below)), mix(ruler.blue(), qBlue(below)));
}

// The share of a pane's line at `offset` pixels from the frequency's pixel (a row where the
// frequency runs up the pane, a column where it runs across) whose pixels in `after` show
// `expected` of the pixel in `before`.
template <typename Expected>
double lineShare(const QImage& before, const QImage& after, FrequencyView& pane, double hertz, int offset,
                 Expected expected)
{
    const QRect g = pane.geometry();
    const bool frequencyUp = pane.isTimeAxisHorizontal();
    const int at = int(std::lround(pane.frequencyPixelOf(hertz))) + offset;
    const int extent = frequencyUp ? g.width() : g.height();
    int matching = 0;
    int count = 0;
    for (int k = 4; k < extent - 4; ++k) {
        const QPoint p = frequencyUp ? QPoint(g.left() + k, g.top() + at) : QPoint(g.left() + at, g.top() + k);
        if (!g.contains(p))
            continue;
        ++count;
        matching += channelDistance(after.pixel(p), expected(before.pixel(p))) <= 10;
    }
    return count > 0 ? double(matching) / count : 0.0;
}

TEST(RulerPixels, AnAddedFreeRulerIsDrawnAcrossTheFrequencyPanesUntilDeleted)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start());
    TarveloView& view = *doc.view;
    AppEngine& engine = *doc.engine.handle;
    RulerData& rulers = engine.getRulerData(doc.session);
    rulers.clear(true);
    doc.frames(5);
    auto grab = [&] { return doc.window->grabWindow().convertToFormat(QImage::Format_RGB32); };
    const QImage before = grab();

    // Between the seventh and eighth harmonic, where both panes show little of the tone.
    constexpr double hertz = 1650.0;
    engine.setCursorFrequency(float(hertz));
    view.onFreqscaleNewruler();
    ASSERT_EQ(rulers.freeRulers.size(), 1u);
    doc.frames(10);
    const QImage added = grab();
    GpuScene::save(added);
    if (qEnvironmentVariableIsSet("LUMAREL_RULER_PNG"))
        added.save(qEnvironmentVariable("LUMAREL_RULER_PNG"));

    const auto unchanged = [](QRgb below) { return below; };
    for (FrequencyView* pane : {view.primaryAnalyzer(), view.secondaryAnalyzer()}) {
        ASSERT_NE(pane, nullptr);
        const std::string name = pane == view.primaryAnalyzer() ? "spectrogram" : "spectrum";
        EXPECT_GT(lineShare(before, added, *pane, hertz, 0, underRuler), 0.9) << "the ruler across the " << name;
        for (int offset : {-6, 6})
            EXPECT_GT(lineShare(before, added, *pane, hertz, offset, unchanged), 0.9)
                << "nothing " << offset << " pixels beside the ruler in the " << name;
    }

    // A later frame (rulers not dirty any more) still shows it.
    doc.frames(10);
    EXPECT_GT(lineShare(before, grab(), *view.primaryAnalyzer(), hertz, 0, underRuler), 0.9)
        << "the ruler stays in the frames after the one that drew it";

    engine.resetRulers();
    doc.frames(10);
    const QImage removed = grab();
    for (FrequencyView* pane : {view.primaryAnalyzer(), view.secondaryAnalyzer()})
        EXPECT_GT(lineShare(before, removed, *pane, hertz, 0, unchanged), 0.9) << "the deleted ruler is gone";

    // Zooming the frequency axis moves a ruler with its frequency.
    view.onFreqscaleNewruler();
    doc.frames(10);
    FrequencyView& spectrogram = *view.primaryAnalyzer();
    const int oldPixel = int(std::lround(spectrogram.frequencyPixelOf(hertz)));
    const QImage beforeZoom = grab();
    for (int step = 0; step < 3; ++step)
        engine.zoomFrequencyScale(engine.getFrequencyScaleSettings(), oldPixel + 150.0, 0.0, 120.0);
    doc.frames(10);
    const int newPixel = int(std::lround(spectrogram.frequencyPixelOf(hertz)));
    ASSERT_GT(std::abs(newPixel - oldPixel), 10) << "the zoom moved the frequency's pixel";
    const QImage zoomed = grab();
    const auto reddish = [&](const QImage& image, int offset) {
        // The ruler colour over the spectrogram's dark background: its red well above its blue.
        const QRect g = spectrogram.geometry();
        int count = 0;
        for (int x = g.left() + 4; x < g.right() - 4; ++x) {
            const QRgb p = image.pixel(x, g.top() + offset);
            count += qRed(p) - qBlue(p) > 60;
        }
        return double(count) / (g.width() - 8);
    };
    EXPECT_GT(reddish(beforeZoom, oldPixel), 0.6) << "the ruler before the zoom";
    EXPECT_GT(reddish(zoomed, newPixel), 0.6) << "the ruler at its frequency's new pixel";
    EXPECT_LT(reddish(zoomed, oldPixel), 0.3) << "no ruler left at the old pixel";
}

} // namespace RulerPixelsTests
