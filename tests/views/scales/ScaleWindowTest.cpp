// What every scale pane shares: the cursor line's pixel and when it is drawn, the strict axis
// band, the size rules, the units-only caption switch, and a value map that never divides by zero.
#include "views/scales/AmplitudeScaleWindowSizeCalculator.h"
#include "views/scales/FreqViewIntensityScale.h"

#include "ScaleWindowTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ScaleWindowTests {

using namespace ScaleWindowTestSupport;

struct Scale : ::testing::Test
{
    Document doc;
    // A 100 × 30 horizontal level axis with 10 pixels free before it and 5 after it.
    std::unique_ptr<FreqViewIntensityScale> scale = makeScale();

    std::unique_ptr<FreqViewIntensityScale> makeScale()
    {
        auto s = std::make_unique<FreqViewIntensityScale>(doc.session.get(), nullptr, 13);
        s->setGeometry(QRect(0, 0, 100, 30));
        s->startMargin = 10;
        s->endMargin = 5;
        s->paintBitmap();
        return s;
    }
};

TEST_F(Scale, TheCursorLineIsDrawnOnlyAtAPositivePixel)
{
    scale->showCursorAt({5, 12});
    EXPECT_EQ(scale->cursorPixel, 0) << "left of the margin: no line";
    scale->showCursorAt({40, 12});
    EXPECT_EQ(scale->cursorPixel, 40);
    EXPECT_FALSE(scale->isBitmapValid()) << "a moved cursor repaints";
    ASSERT_TRUE(scale->paintBitmap());
    const QColor cursor = scale->cursorPen.color();
    EXPECT_EQ(QColor(scale->buffer(0).pixel(40, 1)), cursor);
    scale->hideCursor();
    EXPECT_EQ(scale->cursorPixel, 0);

    scale->setHorizontal(false);
    scale->hideCursor();
    EXPECT_EQ(scale->cursorPixel, -1);
}

TEST_F(Scale, TheAxisBandIsStrict)
{
    struct Case
    {
        bool horizontal;
        QPoint p;
        bool inside;
    };
    // Horizontal: 10 < x < 99 - 5. Vertical with an extent of 20: 0 < y < 20.
    const Case cases[] = {
        {true, {10, 5}, false}, {true, {11, 5}, true},  {true, {93, 5}, true},  {true, {94, 5}, false},
        {false, {5, 0}, false}, {false, {5, 1}, true}, {false, {5, 19}, true}, {false, {5, 20}, false},
    };
    scale->extentOverride = 20;
    for (const Case& c : cases) {
        scale->setHorizontal(c.horizontal);
        EXPECT_EQ(scale->isInsideAxis(c.p), c.inside) << c.horizontal << " " << c.p.x() << "," << c.p.y();
    }
}

TEST_F(Scale, SizeRules)
{
    const int font = scale->labelFontHeight;
    ASSERT_GT(font, 0);
    scale->useVerticalScaleText = false;
    EXPECT_EQ(scale->preferredExtent(false), font + sevenUnits()) << "a horizontal scale is one line high";
    EXPECT_EQ(scale->minimumExtent(false), scale->scalePainter.labelColumnWidth(false))
        << "without vertical text the minimum is the label column, whatever the orientation";
    EXPECT_EQ(scale->minimumExtent(true), static_cast<int>(std::lround(1.5 * font)));
    scale->setHorizontal(false);
    EXPECT_EQ(scale->preferredExtent(false), scale->scalePainter.labelColumnWidth(false));
    EXPECT_EQ(scale->preferredExtent(true), font + sevenUnits());
}

TEST_F(Scale, UnitsOnlyChangesOnlyWhenItChanges)
{
    ASSERT_TRUE(scale->isBitmapValid());
    scale->setForceUnitsOnly(false);
    EXPECT_TRUE(scale->isBitmapValid()) << "the same value neither invalidates nor repaints";
    scale->setForceUnitsOnly(true);
    EXPECT_TRUE(scale->scalePainter.unitsOnly);
    EXPECT_FALSE(scale->isBitmapValid());
    scale->paintBitmap();
    scale->setForceUnitsOnly(false);
    EXPECT_FALSE(scale->scalePainter.unitsOnly);
}

TEST_F(Scale, AnEmptyRangeOrAxisGivesZeroFactors)
{
    scale->rangeLow = scale->rangeHigh = -20.0;
    scale->updateValueMap();
    EXPECT_EQ(scale->valueMap.pixelsPerValue, 0.0);
    EXPECT_DOUBLE_EQ(scale->valueAtPixel(70), -20.0);
    scale->rangeLow = -80.0;
    scale->lengthOverride = 0;
    scale->startMargin = 95; // the axis ends where it starts
    scale->updateValueMap();
    EXPECT_EQ(scale->valueMap.valuesPerPixel, 0.0);
    EXPECT_DOUBLE_EQ(scale->valueAtPixel(70), -50.0);
}

TEST_F(Scale, ACalculatorAnswersAsAScaleOfItsKind)
{
    ScaleWindowSizeCalculator calculator(ScaleAxisKind::Intensity);
    for (bool horizontal : {true, false}) {
        scale->setHorizontal(horizontal);
        calculator.setHorizontal(horizontal);
        for (bool force : {false, true}) {
            EXPECT_EQ(calculator.preferredExtent(force), scale->preferredExtent(force)) << horizontal << force;
            EXPECT_EQ(calculator.minimumExtent(force), scale->minimumExtent(force)) << horizontal << force;
        }
    }

    doc.options.windowLayout.waveformUseDB = false;
    AmplitudeScaleWindowSizeCalculator amplitude;
    EXPECT_EQ(amplitude.scalePainter.axisKind, ScaleAxisKind::Amplitude);
    doc.options.windowLayout.waveformUseDB = true;
    amplitude.customUIChanged();
    EXPECT_EQ(amplitude.scalePainter.axisKind, ScaleAxisKind::Intensity);
}

} // namespace ScaleWindowTests
