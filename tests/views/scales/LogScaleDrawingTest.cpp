// Logarithmic frequency scales drawn into images: decades and their ticks without duplicates,
// labels where their ticks are, never over each other (also across decades) or the caption, in
// both orientations and at display scale 1.5.
#include "views/scales/ScalePainter.h"

#include "Engine/settings/LinLogConverter.h"
#include "ScaleTestSupport.h"
#include "views/scales/ScaleCaptionTables.h"
#include "views/scales/ScaleValueMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace LogScaleDrawingTests {

using namespace ScaleTestSupport;

LinLogConverter logAxis(double start, double end, int pixels)
{
    LinLogConverter converter(1.0);
    converter.setScaleMode(LinLogConverter::logarithmicMode, false);
    converter.setRange(false, start, end);
    converter.setNumPixels(pixels);
    return converter;
}

int pixelOf(const LinLogConverter& c, double f)
{
    return static_cast<int>(std::lround(c.frequencyToPixel(f)));
}

struct LogCase
{
    const char* name;
    double scale;
    double start, end;
    int pixels;
    bool unitsOnly = false;
    size_t minLabels = 3;
};

// Draws a horizontal log scale, checks its ticks against `frequencies` (walk order) and the
// labels of the labelled ones against the pixels.
void drawAndCheckHorizontal(const LogCase& c, const std::vector<int>& frequencies)
{
    DisplayScale scale(c.scale);
    LinLogConverter converter = logAxis(c.start, c.end, c.pixels);
    ScaleValueMap map;
    ScalePainter p(&map, &converter, true);
    p.unitsOnly = c.unitsOnly;
    p.updateFont();
    QImage image = blankImage(c.pixels, 3 * p.fontHeightPx);
    std::vector<int> majors;
    p.majorTickPositions = &majors;
    int lineY = 0;
    {
        QPainter painter(&image);
        lineY = p.drawHorizontalLog(painter, 0, c.pixels - 1, image.height(), c.start, c.end);
    }
    EXPECT_EQ(lineY, p.baseLineY(image.height()));
    std::vector<int> expected;
    for (int f : frequencies)
        expected.push_back(pixelOf(converter, f));
    ASSERT_EQ(majors, expected) << c.name;
    EXPECT_EQ(std::set<int>(majors.begin(), majors.end()).size(), majors.size()) << c.name << ": a tick twice";

    // Each labelled tick's frequency is found back from its pixel among whole hertz.
    std::vector<LabelSpan> spans;
    const auto ticks = ticksOf(p, true);
    ASSERT_EQ(ticks.size(), majors.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        const DrawnTick& t = ticks[i];
        EXPECT_TRUE(t.length == p.majorTickLength || t.length == p.shortTickLength);
        if (t.length != p.majorTickLength)
            continue;
        const QString text = QString::number(frequencies[i]);
        const int w = textWidth(p, text);
        spans.push_back({t.along - w / 2, t.along - w / 2 + w, text});
    }
    EXPECT_GE(spans.size(), c.minLabels) << c.name;
    // The labels the painter says it drew are those of the long ticks, with their frequencies.
    std::vector<QString> said;
    for (const ScalePainter::DrawnLabel& label : p.drawnLabels) {
        said.push_back(label.text);
        EXPECT_EQ(label.text, QString::number(label.value)) << c.name;
    }
    std::vector<QString> drawn;
    for (const LabelSpan& span : spans)
        drawn.push_back(span.text);
    EXPECT_EQ(said, drawn) << c.name;
    const QString caption = ScaleCaptionTables::shownCaption(p.axisKind, p.unitsOnly);
    const int cw = textWidth(p, caption);
    const int captionLeft = c.pixels - 1 - p.tickGap - cw - p.minorTickLength;
    spans.push_back({captionLeft, captionLeft + cw, caption});
    // Labels left of the image are not tested against the start: keep to what lies inside.
    const int top = lineY + p.tickGap + p.majorTickLength + 1;
    expectLabelsWhereExpected(image, true, top, image.height(), spans, c.name);
    savePicture(image, QString::fromUtf8(c.name));
}

TEST(LogScaleDrawing, DecadesOfAVoiceRange)
{
    // 80..4186 Hz: decades 80..100 (unit 10), 100..1000 (unit 100), 1000..4186 (unit 1000);
    // each walked from its top, 100 and 1000 only once.
    const std::vector<int> walk = {100, 90, 80, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 4000, 3000, 2000};
    drawAndCheckHorizontal({"log-voice-400", 1.0, 80.0, 4186.0, 400}, walk);
    drawAndCheckHorizontal({"log-voice-600-x1.5", 1.5, 80.0, 4186.0, 600}, walk);
}

TEST(LogScaleDrawing, ZoomedIntoOneDecadeTakesFinerSteps)
{
    // 200..250 Hz on 400 pixels: one decade whose labels fit ten times over: steps of 10 Hz.
    drawAndCheckHorizontal({"log-zoomed-400", 1.0, 200.0, 250.0, 400}, {250, 240, 230, 220, 210, 200});
    drawAndCheckHorizontal({"log-zoomed-600-x1.5", 1.5, 200.0, 250.0, 600}, {250, 240, 230, 220, 210, 200});
}

TEST(LogScaleDrawing, NarrowAxisKeepsLabelsApartAcrossDecades)
{
    // 20 Hz..200 kHz on 100 pixels: each decade puts its top label first; without looking at
    // the decades below, 1000 would be drawn over 100.
    // No decade has room for two labels: each is walked in steps of its unit.
    std::vector<int> walk;
    for (int unit = 10; unit <= 10000; unit *= 10)
        for (int f = 10 * unit; f >= 2 * unit; f -= unit)
            walk.push_back(f);
    walk.push_back(200000);
    drawAndCheckHorizontal({"log-narrow-100", 1.0, 20.0, 200000.0, 100, true, 1}, walk);
    drawAndCheckHorizontal({"log-narrow-150-x1.5", 1.5, 20.0, 200000.0, 150, true, 1}, walk);
}

TEST(LogScaleDrawing, VerticalLabelsWhereTheTicksAre)
{
    for (bool rotated : {false, true}) {
        DisplayScale scale(1.5);
        const int height = 450;
        LinLogConverter converter = logAxis(80.0, 4186.0, height);
        ScaleValueMap map;
        ScalePainter p(&map, &converter, true);
        p.updateFont();
        const int width = p.labelColumnWidth(false) + 4;
        QImage image = blankImage(width, height);
        std::vector<int> majors;
        p.majorTickPositions = &majors;
        {
            QPainter painter(&image);
            p.drawVerticalLog(painter, 0, width - 1, 0, height - 1, 80.0, 4186.0, rotated);
        }
        ASSERT_EQ(majors.size(), 15u);
        std::vector<LabelSpan> spans;
        int captionEnd = 0;
        if (rotated)
            captionEnd = textWidth(p, ScaleCaptionTables::caption(p.axisKind)) + p.captionGap;
        else
            captionEnd = textHeight(p, QStringLiteral("Frequency")) + textHeight(p, QStringLiteral("(Hz)"));
        spans.push_back({0, captionEnd, QStringLiteral("caption")});
        const auto ticks = ticksOf(p, false);
        for (size_t i = 0; i < ticks.size(); ++i) {
            // pixelStart + pixelEnd - 1 - p, with pixelEnd the last pixel.
            EXPECT_EQ(ticks[i].along, (height - 1) - 1 - majors[i]) << "frequencies grow upward";
            if (ticks[i].length != p.majorTickLength)
                continue;
            const double f = converter.pixelToFrequency(majors[i]);
            const QString text = QString::number(static_cast<int>(std::lround(f / 10.0) * 10));
            const int extent = rotated ? textWidth(p, text) : textHeight(p, text);
            const int start = ticks[i].along - extent / 2;
            spans.push_back({start, start + extent, text});
        }
        EXPECT_GE(spans.size(), 4u) << "the caption and three labels at least";
        const int bandEnd = width - 1 - p.majorTickLength;
        expectLabelsWhereExpected(image, false, 0, bandEnd, spans, rotated ? "rotated" : "upright");
        savePicture(image, QString::fromUtf8(rotated ? "log-vertical-rotated-x1.5" : "log-vertical-upright-x1.5"));
    }
}

TEST(LogScaleDrawing, RangesWithoutDecades)
{
    LinLogConverter converter = logAxis(80.0, 4186.0, 300);
    ScaleValueMap map;
    ScalePainter p(&map, &converter, false);
    p.updateFont();
    std::vector<int> majors;
    p.majorTickPositions = &majors;
    const struct
    {
        double start, end;
    } cases[] = {{4000.0, 100.0}, {0.0, 4000.0}, {-5.0, 4000.0}, {100.0, INFINITY}, {NAN, 1000.0}};
    for (const auto& c : cases) {
        QImage image = blankImage(300, 40);
        QPainter painter(&image);
        p.drawHorizontalLog(painter, 0, 299, 40, c.start, c.end);
        EXPECT_EQ(p.tickLines.size(), 1u) << c.start << ".." << c.end << ": the base line only";
        EXPECT_TRUE(majors.empty());
    }
}

} // namespace LogScaleDrawingTests
