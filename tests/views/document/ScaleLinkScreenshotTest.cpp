// The frequency lines a linked analyzer view draws, on the real GPU window under the test display:
// with the custom background line type the spectrum draws one line across the pane at each major
// tick of its frequency scale, and with note lines it draws lines of its own. The grab is saved
// (LUMAREL_DOC_PNG names a copy to look at; "%1" in it becomes the line type).
#include "DocumentOnScreen.h"

#include "Engine/settings/ColorTable.h"
#include "views/scales/ScaleWindow.h"

#include <set>

namespace ScaleLinkScreenshotTests {

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

/// The rows of the pane (counted from the bottom, as the axis counts) that a line in `colour`
/// crosses for at least a quarter of the pane's width.
std::set<int> linedRows(const QImage& image, const QRect& pane, QRgb colour)
{
    std::set<int> rows;
    for (int y = pane.top(); y <= pane.bottom(); ++y) {
        int hits = 0;
        for (int x = pane.left(); x <= pane.right(); ++x)
            hits += distance(image.pixel(x, y), colour) <= 24;
        if (hits * 4 >= pane.width())
            rows.insert(pane.bottom() - y);
    }
    return rows;
}

class ScaleLinkScreenshot : public ::testing::TestWithParam<int>
{
};

TEST_P(ScaleLinkScreenshot, TheSpectrumDrawsItsFrequencyLinesWhereTheLinkSays)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    const int lineType = GetParam();
    DocumentOnScreen doc;
    Options::SkarnelOptions& options = doc.engine.handle->getOptions();
    options.drawTempered = true;
    options.frequencyBackgroundLineType = lineType;
    ASSERT_TRUE(doc.start());
    // The spectrum alone, beside its frequency scale.
    options.analyzerDisplayMode = 1;
    TarveloView& view = *doc.view;
    ASSERT_TRUE(view.layoutChildWindows(true));
    auto* scale = dynamic_cast<ScaleWindow*>(view.paneOfItem(0));
    ASSERT_NE(scale, nullptr);
    FrequencyView& spectrum = *view.primaryAnalyzer();
    ASSERT_TRUE(spectrum.isTimeAxisHorizontal()) << "the frequency runs upward";
    doc.frames(10);
    const QImage image = doc.window->grabWindow().convertToFormat(QImage::Format_RGB32);
    GpuScene::save(image);
    if (qEnvironmentVariableIsSet("LUMAREL_DOC_PNG"))
        image.save(qEnvironmentVariable("LUMAREL_DOC_PNG").arg(lineType));

    const std::set<int> lined = linedRows(image, spectrum.geometry(), ColorTable::getColor(10).rgb()); // "Background Line"
    if (lineType == 1) {
        ASSERT_NE(scale->activeAxis(), nullptr);
        const std::vector<int>& ticks = scale->activeAxis()->majorTicks;
        ASSERT_GE(ticks.size(), 4u) << "the scale drew its ticks";
        // Lines only at ticks; at the low ticks the tone's filled spectrum covers most of the row.
        const std::set<int> tickRows(ticks.begin(), ticks.end());
        for (int row : lined)
            EXPECT_EQ(tickRows.count(row), 1u) << "a line off the ticks at row " << row;
        EXPECT_GE(lined.size(), 5u) << "lines at the upper ticks";
    } else {
        EXPECT_EQ(scale->activeAxis(), nullptr);
        EXPECT_GT(lined.size(), 12u) << "note lines, one per semitone";
    }
}

INSTANTIATE_TEST_SUITE_P(LineTypes, ScaleLinkScreenshot, ::testing::Values(0, 1));

} // namespace ScaleLinkScreenshotTests
