// Linear and time scales drawn into images: ticks at their values, labels centred under the
// labelled ticks and never over each other or the caption, the caption following the time unit,
// and the ranges that draw nothing or only the base line.
#include "views/scales/ScalePainter.h"

#include "ScaleTestSupport.h"
#include "core/FrameNumberFormatter.h"
#include "views/scales/ScaleCaptionTables.h"
#include "views/scales/ScaleLabelText.h"
#include "views/scales/ScaleTickSteps.h"
#include "views/scales/ScaleValueMap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace LinearScaleDrawingTests {

using namespace ScaleTestSupport;

// A horizontal scale of `pixels` pixels from value `start` (pixel 0) at `pixelsPerValue`.
ScaleValueMap mapFrom(double start, double pixelsPerValue)
{
    ScaleValueMap map;
    map.centreValue = start;
    map.centrePixel = 0.0;
    map.pixelsPerValue = pixelsPerValue;
    map.valuesPerPixel = 1.0 / pixelsPerValue;
    return map;
}

struct Drawn
{
    std::vector<DrawnTick> ticks;
    std::vector<LabelSpan> labels; // the labelled major ticks' label spans
    double majorStep = 0.0;        // in values
};

// Draws a horizontal scale and works out, from the ticks and the value map, which labels must
// stand where. Major ticks are those at majorTickLength (labelled) or listed in
// majorTickPositions without a label.
Drawn drawHorizontal(ScalePainter& p, QImage& image, const ScaleValueMap& map, double start, double end,
                     std::vector<int>& majors)
{
    p.majorTickPositions = &majors;
    QPainter painter(&image);
    p.drawHorizontal(painter, 0, image.width() - 1, image.height(), start, end);
    painter.end();
    Drawn d;
    d.ticks = ticksOf(p, true);
    if (majors.size() >= 2)
        d.majorStep = std::round((majors[1] - majors[0]) / map.pixelsPerValue * 1e6) / 1e6;
    const int decimals = decimalsForStep(d.majorStep);
    for (const DrawnTick& t : d.ticks) {
        if (t.length != p.majorTickLength)
            continue;
        const double value = std::round((t.along / map.pixelsPerValue + map.centreValue) * 1e6) / 1e6;
        QString text;
        if (p.timeLabels) {
            text = p.timeFormatter->format(decimals, false, value);
        } else {
            char buffer[scaleLabelBufferSize];
            formatScaleNumber(buffer, sizeof buffer, value, decimals);
            text = QString::fromUtf8(buffer);
        }
        const int w = textWidth(p, text);
        d.labels.push_back({t.along - w / 2, t.along - w / 2 + w, text});
    }
    return d;
}

LabelSpan horizontalCaption(const ScalePainter& p, int pixelEnd)
{
    const QString caption = ScaleCaptionTables::shownCaption(p.axisKind, p.unitsOnly);
    const int w = textWidth(p, caption);
    const int left = pixelEnd - p.tickGap - w - p.minorTickLength;
    return {left, left + w, caption};
}

TEST(LinearScaleDrawing, FrequencyScaleTicksLabelsAndCaption)
{
    ScaleValueMap map = mapFrom(0.0, 0.1); // 0..4000 Hz on 400 pixels
    ScalePainter p(&map, nullptr, false);
    p.updateFont();
    QImage image = blankImage(400, 40);
    std::vector<int> majors;
    Drawn d = drawHorizontal(p, image, map, 0.0, 4000.0, majors);

    ASSERT_FALSE(d.ticks.empty());
    EXPECT_TRUE(d.majorStep == 500.0 || d.majorStep == 1000.0) << d.majorStep;
    for (size_t i = 0; i < majors.size(); ++i)
        EXPECT_EQ(majors[i], static_cast<int>(std::lround(i * d.majorStep * 0.1)));
    // The label of 0 would stick out left of the image: left out, its tick middle-length.
    EXPECT_EQ(d.ticks.front().along, 0);
    EXPECT_EQ(d.ticks.front().length, p.middleTickLength);
    EXPECT_GE(d.ticks.back().along, 399) << "the tick after the last value in the range is drawn too";
    // Labels end before the caption.
    const LabelSpan caption = horizontalCaption(p, 399);
    ASSERT_FALSE(d.labels.empty());
    EXPECT_LT(d.labels.back().end + p.labelSpacing, caption.start - p.labelSpacing);
    std::vector<LabelSpan> spans = d.labels;
    spans.push_back(caption);
    const int top = p.baseLineY(40) + p.tickGap + p.majorTickLength + 1; // below the ticks
    expectLabelsWhereExpected(image, true, top, 40, spans, "frequency");
    savePicture(image, QStringLiteral("linear-frequency"));
}

TEST(LinearScaleDrawing, TimeScaleAtTwoZoomsAndDisplayScales)
{
    const struct
    {
        const char* name;
        double scale;
        double start, end;
        int pixels;
        int unit;
        ScaleAxisKind kind;
    } cases[] = {
        {"time-minutes", 1.0, 0.0, 75.0, 600, FrameNumberFormatter::UnitMinutes, ScaleAxisKind::TimeMinutesSeconds},
        {"time-seconds", 1.0, 3.0, 9.0, 600, FrameNumberFormatter::UnitSeconds, ScaleAxisKind::TimeSeconds},
        {"time-minutes-x1.5", 1.5, 0.0, 75.0, 900, FrameNumberFormatter::UnitMinutes, ScaleAxisKind::TimeMinutesSeconds},
        {"time-seconds-x1.5", 1.5, 3.0, 9.0, 900, FrameNumberFormatter::UnitSeconds, ScaleAxisKind::TimeSeconds},
        {"time-hours", 1.0, 3580.0, 3700.0, 600, FrameNumberFormatter::UnitHours, ScaleAxisKind::TimeHoursMinutesSeconds},
    };
    for (const auto& c : cases) {
        DisplayScale scale(c.scale);
        FrameNumberFormatter formatter(true, true, c.end);
        formatter.setLocale(QLocale::c());
        ASSERT_EQ(formatter.getUnit(), c.unit);
        ScaleValueMap map = mapFrom(c.start, c.pixels / (c.end - c.start));
        ScalePainter p(&map, nullptr, &formatter, true);
        p.axisKind = ScaleAxisKind::TimeMinutesSeconds; // as the time scales start
        p.updateFont();
        QImage image = blankImage(c.pixels, 3 * p.fontHeightPx);
        std::vector<int> majors;
        Drawn d = drawHorizontal(p, image, map, c.start, c.end, majors);
        EXPECT_EQ(p.axisKind, c.kind) << c.name;
        ASSERT_GE(d.labels.size(), 3u) << c.name;
        // Major ticks lie on multiples of the major step, a step of the time table.
        for (int pixel : majors) {
            const double value = pixel / map.pixelsPerValue + c.start;
            EXPECT_NEAR(std::remainder(value, d.majorStep), 0.0, 0.5 / map.pixelsPerValue + 1e-9) << c.name;
        }
        std::vector<LabelSpan> spans = d.labels;
        spans.push_back(horizontalCaption(p, c.pixels - 1));
        const int top = p.baseLineY(image.height()) + p.tickGap + p.majorTickLength + 1;
        expectLabelsWhereExpected(image, true, top, image.height(), spans, c.name);
        savePicture(image, QString::fromUtf8(c.name));
    }
}

TEST(LinearScaleDrawing, HoursCaptionWithUnitsOnly)
{
    FrameNumberFormatter formatter(true, true, 4000.0);
    ScaleValueMap map = mapFrom(0.0, 0.15);
    ScalePainter p(&map, nullptr, &formatter, false);
    p.unitsOnly = true;
    p.updateFont();
    QImage image = blankImage(600, 40);
    QPainter painter(&image);
    p.drawHorizontal(painter, 0, 599, 40, 0.0, 4000.0);
    EXPECT_EQ(p.axisKind, ScaleAxisKind::TimeHoursMinutesSeconds);
    EXPECT_EQ(ScaleCaptionTables::shownCaption(p.axisKind, p.unitsOnly), QStringLiteral("h:m:s"));
}

TEST(LinearScaleDrawing, RangesThatDrawLittleOrNothing)
{
    ScaleValueMap map = mapFrom(0.0, 1.0);
    ScalePainter p(&map, nullptr, false);
    p.updateFont();
    std::vector<int> majors = {42};
    p.majorTickPositions = &majors;

    QImage image = blankImage(200, 40);
    {
        QPainter painter(&image);
        p.tickLines.assign(3, QLine());
        p.drawHorizontal(painter, 0, 199, 40, 5.0, 5.0);
    }
    EXPECT_EQ(p.tickLines.size(), 3u) << "a zero range does not even start a drawing";
    EXPECT_EQ(image, blankImage(200, 40)) << "not even the base line";

    // Reversed, shorter than one label, and a zero-sized label room: base line and caption only.
    const struct
    {
        double start, end;
        int pixelEnd;
    } cases[] = {{100.0, 0.0, 199}, {0.0, 100000.0, 3}};
    for (const auto& c : cases) {
        QPainter painter(&image);
        p.drawHorizontal(painter, 0, c.pixelEnd, 40, c.start, c.end);
        EXPECT_EQ(p.tickLines.size(), 1u) << c.start << ".." << c.end;
        EXPECT_TRUE(majors.empty());
    }
}

// A vertical scale of `height` pixels from `bottom` (last row) up to `top`, drawn upward with its
// labels into an image just wide enough for them; `axisEnd` is the pixel row the painter is given
// as the axis' end.
struct UpwardScale
{
    UpwardScale(ScaleAxisKind kind, double bottom, double top, int height, int axisEnd)
        : map(mapFrom(bottom, height / (top - bottom)))
        , p(&map, nullptr, true)
    {
        p.axisKind = kind;
        p.updateFont();
        width = p.labelColumnWidth(false) + 4;
        image = blankImage(width, height);
        p.majorTickPositions = &majors;
        QPainter painter(&image);
        p.drawVerticalUpward(painter, 0, width - 1, 0, axisEnd, bottom, top, false);
    }

    ScaleValueMap map;
    ScalePainter p;
    int width = 0;
    QImage image;
    std::vector<int> majors;
};

TEST(LinearScaleDrawing, VerticalUprightLabelsStayBelowTheCaption)
{
    DisplayScale scale(1.5);
    // An intensity scale from -144 dB (bottom) to 0 dB (top), values upward.
    const int height = 300;
    UpwardScale upward(ScaleAxisKind::Intensity, -144.0, 0.0, height, height - 1);
    const ScaleValueMap& map = upward.map;
    const ScalePainter& p = upward.p;
    const int width = upward.width;
    const QImage& image = upward.image;
    // The caption: "Intensity" over "(dB)", from the top.
    const int captionBottom = textHeight(p, QStringLiteral("Intensity")) + textHeight(p, QStringLiteral("(dB)"));
    std::vector<LabelSpan> spans = {{0, captionBottom, QStringLiteral("caption")}};
    int drawn = 0;
    for (const DrawnTick& t : ticksOf(p, false)) {
        if (t.length != p.majorTickLength)
            continue;
        const double value = std::round(((height - 1 - t.along) / map.pixelsPerValue - 144.0) * 1e6) / 1e6;
        char buffer[scaleLabelBufferSize];
        formatScaleNumber(buffer, sizeof buffer, value, 0);
        const int h = textHeight(p, QString::fromUtf8(buffer));
        const int top = t.along - h / 2;
        EXPECT_GT(top, captionBottom) << buffer << ": a label may not start above the caption's bottom";
        spans.push_back({top, top + h, QString::fromUtf8(buffer)});
        ++drawn;
    }
    EXPECT_GE(drawn, 2) << "-100 and -50 at least";
    expectLabelsWhereExpected(image, false, 0, width - 1 - p.tickGap - p.majorTickLength, spans, "intensity");
    savePicture(image, QStringLiteral("vertical-intensity-x1.5"));
}

TEST(LinearScaleDrawing, ALabelOnTheLastRowStaysWhole)
{
    // The waveform's amplitude scale, -1 (bottom) to 1 (top): the -1.0 label's tick is on the
    // pane's last row; the label sits above it instead of being cut by the edge.
    for (double display : {1.0, 2.0}) {
        DisplayScale scale(display);
        const int height = 120;
        // As the scale pane passes it: the axis' end is one past its last pixel.
        UpwardScale upward(ScaleAxisKind::Amplitude, -1.0, 1.0, height, height);
        const ScalePainter& p = upward.p;
        const int width = upward.width;
        const QImage& image = upward.image;
        // Left of the ticks (their square caps reach a pixel further).
        const int labelRight = width - 1 - p.tickGap - p.majorTickLength - 2;
        const int h = textHeight(p, QStringLiteral("-1.0"));
        int lowest = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < labelRight; ++x)
                if (lit(image, x, y))
                    lowest = y;
        ASSERT_GT(lowest, height - h) << "the -1.0 label is drawn at the bottom (x" << display << ")";
        EXPECT_LT(lowest, height - 1) << "the label's glyphs end above the last row (x" << display << ")";
        savePicture(image, QStringLiteral("vertical-amplitude-x%1").arg(display));
    }
}

} // namespace LinearScaleDrawingTests
