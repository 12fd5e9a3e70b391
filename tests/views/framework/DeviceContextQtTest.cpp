// The drawing context: how a line width spreads around its coordinate, the text flow of labels
// (wrapping, line heights, the dirty rectangle), a label's text kept on one line inside its box
// with no box of its own behind the text, pen styles and the screen scale's refresh.
#include "views/framework/CDPI.h"
#include "views/framework/DeviceContextQt.h"

#include "Engine/settings/LinLogConverter.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

namespace DeviceContextQtTests {

struct Context : ::testing::Test
{
    LinLogConverter converter{1.0};
    DeviceContextQt dc{&converter, nullptr};
};

TEST_F(Context, LineWidthSpreadsBeforeAndAfterTheCoordinate)
{
    struct Case
    {
        double width;
        int before, after;
    };
    const Case cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 1, 2}, {0.2, 0, 1}, {4, 1, 3}};
    for (const Case& c : cases) {
        dc.setLineWidth(c.width);
        EXPECT_EQ(dc.lineBefore, c.before) << c.width;
        EXPECT_EQ(dc.lineAfter, c.after) << c.width;
    }
}

TEST_F(Context, LabelsFlowAndWrapLikeWords)
{
    dc.width = 100;
    dc.frequencyVertical = true; // the answer is the new x, the position the label's left
    dc.resetTextFlow();
    int at = -1;
    EXPECT_EQ(dc.drawText(QRect(0, 0, 60, 10), &at, QStringLiteral("a"), 0, false, true, false), 60);
    EXPECT_EQ(at, 0);
    // Does not fit into the 40 pixels left: a new line, below the taller of the first line and
    // the wrapping label.
    EXPECT_EQ(dc.drawText(QRect(0, 0, 60, 12), &at, QStringLiteral("b"), 0, false, true, false), 60);
    EXPECT_EQ(dc.flowY(), 12);
    dc.drawText(QRect(0, 0, 30, 5), &at, QStringLiteral("c"), 0, false, false, false);
    EXPECT_EQ(at, 60);
    // The second line is as high as its tallest label (12), though a lower one came after it:
    // the third line must not overlap the 12-pixel label.
    dc.drawText(QRect(0, 0, 50, 5), &at, QStringLiteral("d"), 0, false, false, false);
    EXPECT_EQ(dc.flowY(), 24);
    EXPECT_EQ(dc.dirtyRect(), QRect(0, 0, 60, 24)) << "the filled labels only";

    // A label wider than the whole area still starts at the left edge, on the current line when
    // nothing stands there yet.
    dc.resetTextFlow();
    dc.drawText(QRect(0, 0, 150, 8), &at, QStringLiteral("e"), 0, false, false, false);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(dc.flowY(), 0);
    EXPECT_TRUE(dc.dirtyRect().isNull());
}

// A slider narrower than its label gets a box narrower than the text. What the box shows must be
// the label's start on one line: not the number alone with the rest of the box blank (the note
// name wrapped onto a line below the box), and never an empty box.
TEST_F(Context, LabelTextStaysOnOneLineInsideItsBox)
{
    const QString label = QStringLiteral("1: C#4 +12");
    const QSize text = dc.textSize("1: C#4 +12", 10, 1);
    const int number = dc.textSize("1:", 2, 1).width();
    const int noteStart = dc.textSize("1: ", 3, 1).width();
    const int partOfNote = dc.textSize("1: C#", 5, 1).width();
    ASSERT_GT(number, 2);
    const QColor fill(0x80, 0xFF, 0xFF); // 0x00FFFF80 as the context takes it
    struct Case
    {
        const char* what;
        bool frequencyVertical;
        int extent;       // of the box along the writing direction
        int inkBeyond;    // the text's ink must reach past this (along the writing direction)
    };
    const Case cases[] = {
        {"wide enough", true, text.width() + 4, text.width() * 3 / 4},
        {"room for part of the note", true, partOfNote, noteStart},
        {"narrower than the number", true, number / 2, -1},
        {"rotated, room for part of the note", false, partOfNote, noteStart},
    };
    for (const Case& c : cases) {
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        dc.setPainter(&painter);
        dc.width = image.width();
        dc.height = image.height();
        dc.frequencyVertical = c.frequencyVertical;
        dc.resetTextFlow();
        const QSize size = c.frequencyVertical ? QSize(c.extent, text.height()) : QSize(text.height(), c.extent);
        int at = -1;
        dc.drawText(QRect(QPoint(0, 0), size), &at, label, 0x00FFFF80u, false, true, true);
        painter.end();
        dc.setPainter(nullptr);
        const QRect box(dc.lastLabelOrigin(), size);

        int inked = 0, outside = 0, farthest = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (!box.contains(x, y)) {
                    outside += p != QColor(Qt::white) ? 1 : 0;
                } else if (std::abs(p.red() - fill.red()) > 60) {
                    ++inked;
                    farthest = std::max(farthest, c.frequencyVertical ? x - box.left() : y - box.top());
                }
            }
        EXPECT_EQ(outside, 0) << c.what << ": the label painted outside its box " << box.width() << "x"
                              << box.height();
        EXPECT_GT(inked, 3) << c.what << ": a blank box";
        EXPECT_GT(farthest, c.inkBeyond) << c.what << ": the box shows too little of its text";
        if (qEnvironmentVariableIsSet("LUMAREL_SCREENSHOT_DIR"))
            image.copy(0, 0, 80, 40).scaled(320, 160).save(QStringLiteral("%1/label-%2.png")
                                                              .arg(qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"))
                                                              .arg(&c - cases));
    }
}

// A filled label draws its text in opaque mode. The text's background is the box's own colour: a
// painter whose background brush nobody set would put a white box behind the text on a dark pane.
TEST_F(Context, FilledLabelTextHasNoBoxOfItsOwn)
{
    const QColor pane(20, 20, 20);
    const QColor fill(0x10, 0x20, 0x40); // 0x00402010 as the context takes it
    const QColor ink(255, 60, 60);
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "frequency axis vertical" : "frequency axis horizontal");
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(pane);
        QPainter painter(&image);
        painter.setPen(ink);
        dc.setPainter(&painter);
        dc.width = image.width();
        dc.height = image.height();
        dc.frequencyVertical = vertical;
        dc.resetTextFlow();
        const QSize text = dc.textSize("1: C#4 +12", 10, 1);
        const QSize size = vertical ? QSize(text.width() + 4, text.height()) : QSize(text.height(), text.width() + 4);
        int at = -1;
        dc.drawText(QRect(QPoint(0, 0), size), &at, QStringLiteral("1: C#4 +12"), 0x00402010u, false, true, false);
        painter.end();
        dc.setPainter(nullptr);

        int inked = 0, light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                inked += p.red() > 150 ? 1 : 0;
                // Anything between the ink and the box colour keeps green low; white does not.
                light += p.green() > 120 ? 1 : 0;
            }
        EXPECT_GT(inked, 3) << "the text is drawn";
        EXPECT_EQ(light, 0) << "a light box behind the text";
    }
}

TEST(DeviceContextQtPens, DottedSolidOrUnchanged)
{
    QPen pen;
    DeviceContextQt::setPenColour(&pen, 0x000000FFu, 3, DeviceContextQt::dottedStyle);
    EXPECT_EQ(pen.style(), Qt::DotLine);
    EXPECT_EQ(pen.color(), QColor(255, 0, 0)) << "red in the low byte, opaque";
    EXPECT_EQ(pen.width(), 3);
    EXPECT_EQ(pen.capStyle(), Qt::SquareCap);
    EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
    DeviceContextQt::setPenColour(&pen, 0x00FF0000u, 1, 0);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(pen.color(), QColor(0, 0, 255));
    DeviceContextQt::setPenColour(&pen, 0x0000FF00u, 5, 7);
    EXPECT_EQ(pen.color(), QColor(0, 0, 255)) << "an unknown style leaves the pen alone";
    EXPECT_EQ(pen.width(), 1);
}

TEST(ScreenScale, MeasuredOnceAndRefreshedOnlyAfterThat)
{
    CDPI scale;
    EXPECT_TRUE(scale.isMeasured()) << "the test application has a primary screen";
    scale.refresh();
    EXPECT_TRUE(scale.isMeasured());
    EXPECT_EQ(CDPI::scaled(4.0), static_cast<int>(4.0 * CDPI::uiScaleFactor() + 0.5));
}

} // namespace DeviceContextQtTests
