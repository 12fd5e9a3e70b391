// File markers on the time ruler, on a real rasteriser: a point marker and a range marker drawn at
// the pixels of their frames in the colour table's "Point Marker" and "Range Marker" colours, the
// point with its triangle at the top, the range with its bar between its two edge lines.
#include "rhi/GpuScene.h"

#include "engine/SessionTestSupport.h"

#include "Engine/session/FileMarkerData.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/ColorTable.h"
#include "rhi/TimeRulerMarkerPainter.h"
#include "views/wave/TimeRulerView.h"

#include <cmath>
#include <cstring>

namespace TimeRulerMarkersPixelsTests {

int colorTableIndex(const char* xmlName)
{
    for (int i = 0; i < ColorTable::numEntries; ++i)
        if (std::strcmp(ColorTable::getXmlName(i), xmlName) == 0)
            return i;
    return -1;
}

// 0x00BBGGRR as a QColor.
QColor fromCode(std::uint32_t code)
{
    return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
}

bool near(QRgb p, const QColor& c, int tolerance = 3)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
           std::abs(qBlue(p) - c.blue()) <= tolerance;
}

TEST(TimeRulerMarkersPixels, PointAndRangeMarkersInTheirTypeColours)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    // Colours no waveform or cursor uses: magenta points, yellow ranges; no automatic colours.
    ColorTable::ColorTableInstance& table = ColorTable::getColorArray();
    const std::uint32_t pointCode = 0xFF00FF, rangeCode = 0x00FFFF;
    table.setColor(colorTableIndex("PointMarker"), pointCode);
    table.setColor(colorTableIndex("RangeMarker"), rangeCode);
    table.setSwitch(colorTableIndex("Automatic Marker Colors"), false);

    GpuScene scene(400, 120);
    const std::string path = (TestEnv::makeTempDir(QStringLiteral("ruler")) + QStringLiteral("/sine.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(path, 1, 240000, [](int f, int) {
        return static_cast<short>(std::lrint(8000.0 * std::sin(2.0 * M_PI * f / 480.0)));
    }));
    FileSession* session = scene.session;
    ASSERT_TRUE(session->openFile(path, nullptr, std::string()));
    FileSessionViewData& view = session->getViewData();
    view.timeSelection.setDisplayMode(2);
    auto* pane = new TimeRulerView(session, scene.document.get(), 40);
    pane->setGeometry(QRect(0, 10, 400, 100));
    FileSessionImplementation::ViewGeometry sizes;
    sizes.columns = 400;
    session->getImplementation()->setViewGeometry(view, sizes);
    view.timeSelection.setCursor(-1);
    view.timeRulerEvents.update(false);
    // An empty window of the frequency views: no time range slider over the markers.
    view.freqViewInput.setFrameRange(FrameRange(0, 0));
    view.timeRulerEvents.update(false);

    // 48 kHz: the point at 1.25 s, the range from 3 s to 4.5 s.
    FileMarkerData& markers = session->getImplementation()->getMarkers();
    const double spf = 1.0 / 48000.0;
    markers.markers.emplace_back(0, 1, FrameRange(0, 240000), "", -2, false);
    markers.addMarker(1.25, 1.25, spf, "point", -1, 0);
    markers.addMarker(3.0, 4.5, spf, "range", -1, 0);
    ASSERT_EQ(markers.markers.size(), 3u);

    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);
    if (qEnvironmentVariableIsSet("LUMAREL_RULER_PNG"))
        image.save(qEnvironmentVariable("LUMAREL_RULER_PNG") + QLatin1Char('-') + GpuScene::backend() + ".png");

    EXPECT_EQ(pane->frameLeft, -1) << "no time range slider";
    const ViewRange& r = *pane->getViewRange();
    const MarkerPixelMapping mapping{r.centreFrame, r.pixelsPerFrame, r.centrePixel};
    const int pointX = mapping.toPixel(60000);
    const int rangeStart = mapping.toPixel(144000), rangeEnd = mapping.toPixel(216000);
    ASSERT_GT(pointX, 20);
    ASSERT_GT(rangeStart, pointX + 40);
    ASSERT_LT(rangeEnd, 395);
    const int glyph = TimeRulerMarkerPainter::glyphSize(100);
    const QColor point = fromCode(pointCode), range = fromCode(rangeCode);
    const int top = 10, bottom = 109; // the pane's rows in the window

    // Each marker's lines over the ruler's height below the glyphs.
    expectRegion(image, QRect(pointX, top + glyph, 1, bottom - top - glyph + 1), point, 2, "point line");
    expectRegion(image, QRect(rangeStart, top + glyph, 1, bottom - top - glyph + 1), range, 2, "range start line");
    expectRegion(image, QRect(rangeEnd, top + glyph, 1, bottom - top - glyph + 1), range, 2, "range end line");
    // The point's triangle: wide at the top, one pixel at its apex.
    expectRegion(image, QRect(pointX - glyph / 4, top, glyph / 2 + 1, 1), point, 2, "triangle's top edge");
    EXPECT_FALSE(near(image.pixel(pointX + glyph / 2 + 2, top), point));
    EXPECT_FALSE(near(image.pixel(pointX + 3, top + glyph - 1), point)) << "the triangle narrows downwards";
    // The range's bar from edge to edge, only within the glyph rows.
    expectRegion(image, QRect(rangeStart, top + glyph / 4, rangeEnd - rangeStart + 1, glyph / 2), range, 2,
                 "range bar");
    const int middle = (rangeStart + rangeEnd) / 2;
    EXPECT_FALSE(near(image.pixel(middle, top + glyph + 5), range)) << "nothing between the edges below the bar";
    EXPECT_FALSE(near(image.pixel(middle, bottom - 2), range));
}

} // namespace TimeRulerMarkersPixelsTests
