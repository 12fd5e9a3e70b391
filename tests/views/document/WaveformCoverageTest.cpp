// A file opened in a document view is shown whole: the waveform pane's trace runs from its left
// edge to its right edge, and the pane's pixel mapping puts the file's end at the right edge, as
// the spectrogram below it does.
#include "DocumentOnScreen.h"

#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ViewRange.h"
#include "views/wave/WaveViewBase.h"

#include <QImage>

#include <cstdlib>

namespace WaveformCoverageTests {

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(WaveformCoverage, AnOpenedFileFillsTheWaveformPane)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start());
    auto* wave = dynamic_cast<WaveViewBase*>(doc.view->paneOfItem(52));
    ASSERT_NE(wave, nullptr);
    doc.frames(10);
    const QImage image = doc.window->grabWindow().convertToFormat(QImage::Format_RGB32);
    GpuScene::save(image);

    // The trace along the centre line, by tenths of the pane: the tone (a steady level) is drawn
    // in every tenth, the last one included.
    const QRect w = wave->geometry();
    const QRgb background = image.pixel(w.left() + 3, w.top() + 3);
    for (int tenth = 0; tenth < 10; ++tenth) {
        const int x0 = w.left() + tenth * w.width() / 10 + 2;
        const int x1 = w.left() + (tenth + 1) * w.width() / 10 - 2;
        int traced = 0;
        for (int x = x0; x < x1; ++x)
            traced += distance(image.pixel(x, w.center().y()), background) > 60;
        EXPECT_GT(traced, (x1 - x0) * 3 / 4) << "tenth " << tenth << " of the pane";
    }

    // The pointer mapping agrees: the pane's last pixel is at the file's end, within a pixel's
    // worth of frames.
    const ViewRange& range = *wave->getViewRange();
    const int total = doc.session->getViewData().freqViewInput.totalFrames;
    ASSERT_GT(total, 0);
    EXPECT_NEAR(range.pixelToFrame(w.width() - 1), total, 2.0 * range.framesPerPixel + 1.0);
}

} // namespace WaveformCoverageTests
