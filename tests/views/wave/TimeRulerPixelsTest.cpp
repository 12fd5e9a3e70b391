// The time ruler on a real rasteriser: the time range slider's frame at its columns in the "Time
// Range Slider" colour, the columns inside it in the waveform's colours and those outside in the
// timeline's, and a timeline slider's note as a light bar at its time and frequency.
#include "rhi/GpuScene.h"

#include "engine/SessionTestSupport.h"

#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/NoteBarTransform.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "views/wave/TimeRulerView.h"

#include <cmath>

namespace TimeRulerPixelsTests {

bool near(QRgb p, const QColor& c, int tolerance = 3)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
           std::abs(qBlue(p) - c.blue()) <= tolerance;
}

TEST(TimeRulerPixels, FrameHighlightAndNoteBar)
{
    // OpenGL only: the two rasterisers put the frame's 1.5-pixel top and bottom edges and the
    // decibel band edges on different rows, so their grabs are not compared.
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    GpuScene scene(400, 120);
    // Five seconds of a half-scale sine at 48 kHz.
    const std::string path = (TestEnv::makeTempDir(QStringLiteral("ruler")) + QStringLiteral("/sine.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(path, 1, 240000, [](int f, int) {
        return static_cast<short>(std::lrint(16000.0 * std::sin(2.0 * M_PI * f / 480.0)));
    }));
    FileSession* session = scene.session;
    ASSERT_TRUE(session->openFile(path, nullptr, std::string()));
    FileSessionViewData& view = session->getViewData();
    view.timeSelection.setDisplayMode(2);
    auto* ruler = new TimeRulerView(session, scene.document.get(), 40);
    ruler->setGeometry(QRect(0, 10, 400, 100));
    FileSessionImplementation::ViewGeometry sizes;
    sizes.columns = 400;
    session->getImplementation()->setViewGeometry(view, sizes);
    // The frequency views analyse the second second.
    view.freqViewInput.setFrameRange(48000, 96000);
    view.timeSelection.setCursor(-1);
    view.timeRulerEvents.update(false);

    // A note from 3 to 4 seconds at 1000 Hz on the timeline.
    SliderData& sliders = session->getSliderData();
    sliders.setTemporal(true);
    ASSERT_TRUE(sliders.insertSlider(0, 3.0, 4.0, 1000.0f));
    ASSERT_NE(sliders.numSliders, 0);

    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);

    const int left = ruler->frameLeft, right = ruler->frameRight;
    ASSERT_GT(left, 20);
    ASSERT_GT(right, left + 40);
    ASSERT_LT(right, 380);

    // The frame's two sides, each over the ruler's height, in the frame colour.
    const QColor frame = ColorTable::getColor(74);
    for (const int x : {left, right}) {
        int best = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            int rows = 0;
            for (int y = 10; y <= 109; ++y)
                rows += near(image.pixel(x + dx, y), frame, 4);
            best = std::max(best, rows);
        }
        EXPECT_GE(best, 90) << "frame side at " << x;
    }

    // Above the frame's centre bar the sine's RMS band: the waveform colour inside the frame, the
    // timeline colour outside it (right of the scale margin).
    const int row = 50;
    const QColor inside = ColorTable::getColor(29), outside = ColorTable::getColor(27);
    ASSERT_NE(inside, outside);
    for (int x = left + 5; x < right - 5; x += 7)
        EXPECT_TRUE(near(image.pixel(x, row), inside, 4)) << "inside at " << x;
    for (int x = 20; x < left - 5; x += 7)
        EXPECT_TRUE(near(image.pixel(x, row), outside, 4)) << "outside at " << x;

    // The note bar: from 3 to 4 seconds (of the five the ruler shows), 4 pixels high around the
    // row of 1000 Hz on the session's axis compressed to the ruler's height.
    LinLogConverter axis = session->getLinLogConverter(0);
    axis.setNumPixels(100);
    NoteBarTransform t;
    t.frequencyAxis = &axis;
    const int barRow = 10 + static_cast<int>(std::lround(t.frequencyToY(1000.0)));
    const double x0 = (3.0 - ruler->visibleTime[0]) * 400.0 / (ruler->visibleTime[1] - ruler->visibleTime[0]);
    const double x1 = (4.0 - ruler->visibleTime[0]) * 400.0 / (ruler->visibleTime[1] - ruler->visibleTime[0]);
    ASSERT_GT(x1 - x0, 40.0);
    ASSERT_GT(barRow, 14);
    ASSERT_LT(barRow, 105);
    // The bar is translucent: each of its rows is much lighter than the same row before the note.
    const int before = int(x0) - 6;
    for (int y = barRow - 2; y < barRow + 2; ++y) {
        int lighter = 0, total = 0;
        for (int x = int(x0) + 2; x < int(x1) - 2; ++x, ++total)
            lighter += qGray(image.pixel(x, y)) > qGray(image.pixel(before, y)) + 60 ? 1 : 0;
        EXPECT_EQ(lighter, total) << "bar row " << y;
    }
    const int mid = (int(x0) + int(x1)) / 2;
    EXPECT_EQ(image.pixel(mid, barRow - 4), image.pixel(before, barRow - 4)) << "nothing above the bar";
    EXPECT_EQ(image.pixel(mid, barRow + 3), image.pixel(before, barRow + 3)) << "nothing below the bar";
}

} // namespace TimeRulerPixelsTests
