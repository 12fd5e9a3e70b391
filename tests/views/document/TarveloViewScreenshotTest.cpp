// A document view on the real GPU window under the test display, in the light and the dark
// scheme: a recording shown as waveform, spectrogram and spectrum side by side, laid out by the
// view itself from the pane manager's placement, with the program's own frame loop and engine
// tick running; the spectrogram and the spectrum show the tone's harmonics. The grab is saved
// (LUMAREL_DOC_PNG names a copy to look at; "%1" in it becomes the scheme).
#include "DocumentOnScreen.h"

#include "Engine/settings/ApplyCurrentSchemas.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SchemaTables.h"
#include "core/SettingsLoadingFlag.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace TarveloViewScreenshotTests {

// The built-in colour schemes as the program's default settings define them.
const FontAndColorSchema* builtInScheme(const char* name)
{
    static FontAndColorSchemaManager table;
    if (table.schemas.empty()) {
        QFile file(QString::fromUtf8(TestEnv::sourcePath("res/defaults-fragments/FontAndColorTable.xml")));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const std::string text = "<Harvelin releaseVersion=\"7\">" + file.readAll().toStdString() + "</Harvelin>";
        SettingsLoadingScope scope(false);
        if (!table.loadFromString(text.c_str(), "FontAndColorTable"))
            return nullptr;
    }
    auto found = table.schemas.find(name);
    return found != table.schemas.end() ? &found->second : nullptr;
}

// A built-in colour map as the program's default settings define it.
const ColorGradientModel* builtInColorMap(const char* name)
{
    static ColorGradientSchemaManager table;
    if (table.schemas.empty()) {
        QFile file(QString::fromUtf8(TestEnv::sourcePath("res/defaults-fragments/ColorGradientTable.xml")));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const std::string text = "<Harvelin releaseVersion=\"7\">" + file.readAll().toStdString() + "</Harvelin>";
        SettingsLoadingScope scope(false);
        if (!table.loadFromString(text.c_str(), "ColorGradientTable"))
            return nullptr;
    }
    auto found = table.schemas.find(name);
    return found != table.schemas.end() ? &found->second : nullptr;
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// How far the spectrum reaches along its level axis at a frequency: the pixels of the line
// across the pane at that frequency that differ from the pane's background.
int spectrumReach(const QImage& image, FrequencyView& pane, double hertz, QRgb background)
{
    const QRect g = pane.geometry();
    const bool levelAcross = pane.isTimeAxisHorizontal();
    const int at = int(std::lround(pane.frequencyPixelOf(hertz)));
    const int extent = levelAcross ? g.width() : g.height();
    int reach = 0;
    for (int k = 2; k < extent - 2; ++k) {
        const QPoint p = levelAcross ? QPoint(g.left() + k, g.top() + at) : QPoint(g.left() + at, g.top() + k);
        reach += g.contains(p) && distance(image.pixel(p), background) > 60;
    }
    return reach;
}

// How far the spectrogram stands out from its background at a frequency: the mean colour
// distance along the time axis over the given fraction of the pane's time extent (the first
// columns, clear of the cursor line at the start).
double spectrogramContrast(const QImage& image, FrequencyView& pane, double hertz, QRgb background, double fraction)
{
    const QRect g = pane.geometry();
    const bool timeAcross = pane.isTimeAxisHorizontal();
    const int at = int(std::lround(pane.frequencyPixelOf(hertz)));
    const int extent = int((timeAcross ? g.width() : g.height()) * fraction);
    double sum = 0.0;
    int count = 0;
    for (int k = 8; k < extent; ++k) {
        const QPoint p = timeAcross ? QPoint(g.left() + k, g.top() + at) : QPoint(g.left() + at, g.top() + k);
        if (!g.contains(p))
            continue;
        sum += distance(image.pixel(p), background);
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

class Screenshot : public ::testing::TestWithParam<const char*>
{
};

TEST_P(Screenshot, WaveformSpectrogramAndSpectrumSideBySide)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    const std::string scheme = GetParam();
    const FontAndColorSchema* colors = builtInScheme(scheme == "light" ? "White Background" : "Standard");
    ASSERT_NE(colors, nullptr);
    const ColorGradientModel* colorMap = builtInColorMap(scheme == "light" ? "Black on White Background" : "Lumarel");
    ASSERT_NE(colorMap, nullptr);
    DocumentOnScreen doc;
    *doc.engine.handle->getOptions().colorGradient = *colorMap;
    applyFontAndColorSchema(*colors, *doc.engine.handle->getOptions().colorGradient);
    ASSERT_TRUE(doc.start());
    TarveloView& view = *doc.view;

    const QRect primary = view.primaryAnalyzer()->geometry();
    doc.frames(10);
    const QImage image = doc.window->grabWindow().convertToFormat(QImage::Format_RGB32);
    GpuScene::save(image);
    if (qEnvironmentVariableIsSet("LUMAREL_DOC_PNG"))
        image.save(qEnvironmentVariable("LUMAREL_DOC_PNG").arg(QString::fromStdString(scheme)));

    // Side by side from left to right: frequency scale, spectrogram, handle, spectrum; the
    // waveform above the spectrogram, the time ruler along the bottom.
    const QRect secondary = view.secondaryAnalyzer()->geometry();
    RhiChildWindow* wave = view.paneOfItem(52);
    RhiChildWindow* ruler = view.paneOfItem(6);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(ruler, nullptr);
    EXPECT_LT(primary.right(), secondary.left());
    EXPECT_LT(wave->geometry().bottom(), primary.top());
    EXPECT_GT(ruler->geometry().top(), primary.bottom());
    const QRect window0(QPoint(0, 0), doc.window->size() * doc.window->devicePixelRatio());
    for (const QRect& r : {primary, secondary, wave->geometry(), ruler->geometry()})
        EXPECT_TRUE(window0.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();

    // The waveform pane shows its background and the tone's trace.
    const QColor background = ColorTable::getColor(31); // "Waveform Background"
    const QRect w = wave->geometry();
    int traced = 0;
    for (int x = w.left() + 5; x < w.right() - 5; x += 7)
        traced += distance(image.pixel(x, w.center().y()), background.rgb()) > 30;
    EXPECT_GT(traced, 10) << "the waveform crosses its centre line";
    // Its background is the scheme's own: light in the light scheme, dark in the dark one.
    const QRgb waveCorner = image.pixel(w.left() + 3, w.top() + 3);
    EXPECT_LE(distance(waveCorner, background.rgb()), 12);
    if (scheme == "light")
        EXPECT_GT(qGray(waveCorner), 200) << "a light waveform background";
    else
        EXPECT_LT(qGray(waveCorner), 60) << "a dark waveform background";

    // The spectrum beside it reaches far along its level axis near each harmonic (the vibrato
    // moves them by up to 5 %) and little between them.
    FrequencyView& spectrum = *view.secondaryAnalyzer();
    const QRect sg = spectrum.geometry();
    const QRgb spectrumBackground = image.pixel(sg.right() - 2, sg.top() + 2);
    auto reachOver = [&](double lowest, double highest, bool largest) {
        int best = largest ? 0 : std::numeric_limits<int>::max();
        for (double f = lowest; f <= highest; f *= 1.002) {
            const int reach = spectrumReach(image, spectrum, f, spectrumBackground);
            best = largest ? std::max(best, reach) : std::min(best, reach);
        }
        return best;
    };
    for (int h = 1; h <= 3; ++h) {
        const int peak = reachOver(h * 220.0 * 0.93, h * 220.0 * 1.07, true);
        const int valley = reachOver((h + 0.4) * 220.0, (h + 0.6) * 220.0, false);
        EXPECT_GT(peak, valley + 30) << "a peak at harmonic " << h;
    }

    // The spectrogram shows the harmonics over its columns: far from its background colour near
    // each (bright on the dark map, dark on the light one) and close to it between them. The
    // fundamental is left out: the pitch track lies over it.
    FrequencyView& spectrogram = *view.primaryAnalyzer();
    const QRgb spectrogramBackground = ColorTable::getColor(7).rgb(); // "Background"
    auto contrastOver = [&](double lowest, double highest, bool largest) {
        double best = largest ? 0.0 : std::numeric_limits<double>::max();
        for (double f = lowest; f <= highest; f *= 1.002) {
            const double c = spectrogramContrast(image, spectrogram, f, spectrogramBackground, 0.3);
            best = largest ? std::max(best, c) : std::min(best, c);
        }
        return best;
    };
    for (int h = 2; h <= 4; ++h) {
        const double peak = contrastOver(h * 220.0 * 0.95, h * 220.0 * 1.05, true);
        const double valley = contrastOver((h + 0.4) * 220.0, (h + 0.6) * 220.0, false);
        EXPECT_GT(peak, 150.0) << "energy at harmonic " << h;
        EXPECT_GT(peak, valley + 100.0) << "harmonic " << h << " against the gap above it";
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, Screenshot, ::testing::Values("light", "dark"));

} // namespace TarveloViewScreenshotTests
