// The voice-range chart's bitmap: background, the bars and names of the profile's ranges, and the
// grand staff (ten lines and two clefs across the pane with a vertical axis; octave lines, clefs,
// every natural from C0 to C8 and the two octave signs along a horizontal one).
#include "views/voicerange/AmbitusView.h"

#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/MultiRhiWindow.h"
#include "views/framework/CDPI.h"
#include "views/voicerange/AmbitusStaff.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace AmbitusViewPaintDetail {

constexpr int labelFontEntry = 3;
constexpr int bassLines[5] = {31, 35, 38, 41, 45};
constexpr int trebleLines[5] = {52, 55, 59, 62, 65};
constexpr int maxDots = 201;

constexpr std::uint32_t grey = 0xff808080u;
constexpr std::uint32_t blackInk = 0xff000000u;

QColor colorOf(std::uint32_t packed)
{
    return ColorTable::toQColor(packed);
}

QPen staffPen(std::uint32_t color, double width)
{
    return QPen(QBrush(colorOf(color)), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont labelFont(int target)
{
    QFont font;
    FontTable::getFont(labelFontEntry).fitToPixelHeight(&font, std::max(target, 1));
    return font;
}

QString rangeName(const Options::AmbitusData::Range& range)
{
    if (!range.displayNameText.isEmpty())
        return range.displayNameText;
    return QString::fromStdString(!range.displayName.empty() ? range.displayName : range.name);
}

} // namespace AmbitusViewPaintDetail

using namespace AmbitusViewPaintDetail;

void AmbitusView::paintChart(QPainter* painter)
{
    update(nullptr);
    if (MultiRhiWindow* host = window())
        host->setOverlayFont(1, staffFont);
    const QRect local(0, 0, localRect().width(), localRect().height());
    painter->fillRect(local, colorOf(backgroundColor));
    drawnRangeNames.clear();
    const Options::AmbitusData& data = profile();
    if (!data.displayVoiceRanges)
        return;
    const bool noteLines = data.displayNoteLines && displayStaffLinesAndClef;
    const std::uint32_t labelColor = noteLines ? noteLineTextColor : textColor;
    const int transparency =
        noteLines ? (Options::SkarnelOptions::getInstance().ambitusViewTransparency & 0xff) : 0;
    if (isVertical())
        paintVerticalChart(painter, labelColor, transparency, noteLines);
    else
        paintHorizontalChart(painter, labelColor, transparency, noteLines);
}

void AmbitusView::fillVerticalGradient(QPainter* painter, int x1, int y1, int x2, int y2, std::uint32_t c0,
                                       std::uint32_t c1)
{
    QLinearGradient gradient(0, y1, 0, y2);
    gradient.setColorAt(0, colorOf(c0));
    gradient.setColorAt(1, colorOf(c1));
    painter->fillRect(QRect(x1, std::min(y1, y2), x2 - x1, std::abs(y2 - y1)), gradient);
}

void AmbitusView::fillHorizontalGradient(QPainter* painter, int x1, int y1, int x2, int y2, std::uint32_t c0,
                                         std::uint32_t c1)
{
    QLinearGradient gradient(x1, 0, x2, 0);
    gradient.setColorAt(0, colorOf(c0));
    gradient.setColorAt(1, colorOf(c1));
    painter->fillRect(QRect(std::min(x1, x2), y1, std::abs(x2 - x1), y2 - y1), gradient);
}

void AmbitusView::paintRangeColumn(QPainter* painter, std::uint32_t color, int x1, int x2, double outerStart,
                                   double innerStart, double innerEnd, double outerEnd)
{
    int yOS = pixelOf(outerStart);
    const int yIS = pixelOf(innerStart);
    const int yIE = pixelOf(innerEnd);
    int yOE = pixelOf(outerEnd);
    if (yOS == yIS)
        yOS = yIS + 1;
    fillVerticalGradient(painter, x1, yOS, x2, yIS, backgroundColor, color);
    if (yIE < yIS)
        painter->fillRect(QRect(QPoint(x1, yIE), QPoint(x2 - 1, yIS - 1)), colorOf(color));
    if (yOE == yIE)
        yOE = yIE - 1;
    fillVerticalGradient(painter, x1, yIE, x2, yOE, color, backgroundColor);
}

void AmbitusView::paintRangeRow(QPainter* painter, std::uint32_t color, int y1, int y2, double outerStart,
                                double innerStart, double innerEnd, double outerEnd)
{
    int xOS = pixelOf(outerStart);
    const int xIS = pixelOf(innerStart);
    const int xIE = pixelOf(innerEnd);
    int xOE = pixelOf(outerEnd);
    if (xOS == xIS)
        xOS = xIS - 1;
    fillHorizontalGradient(painter, xOS, y1, xIS, y2, backgroundColor, color);
    if (xIS < xIE)
        painter->fillRect(QRect(QPoint(xIS, y1), QPoint(xIE - 1, y2 - 1)), colorOf(color));
    if (xOE == xIE)
        xOE = xIE + 1;
    fillHorizontalGradient(painter, xIE, y1, xOE, y2, color, backgroundColor);
}

template <typename Range>
void AmbitusView::paintCentre(QPainter* painter, const Range& range, int from, int to, bool columns)
{
    if (!(range.center > 0.0) || converter == nullptr)
        return;
    double low = 0.0;
    double high = 0.0;
    AmbitusStaff::visibleRange(*converter, &low, &high);
    const std::uint32_t color = range.getColor();
    for (double centre : AmbitusStaff::centreOctaves(range.center, low, high)) {
        Range octave = range;
        octave.center = centre;
        octave.applyCentRadius(profile().centRadius);
        if (columns)
            paintRangeColumn(painter, color, from, to, octave.outerStart, octave.innerStart, octave.innerEnd,
                             octave.outerEnd);
        else
            paintRangeRow(painter, color, from, to, octave.outerStart, octave.innerStart, octave.innerEnd,
                          octave.outerEnd);
    }
}

void AmbitusView::paintVerticalChart(QPainter* painter, std::uint32_t labelColor, int transparency, bool noteLines)
{
    const Options::AmbitusData& data = profile();
    const int n = int(data.ranges.size());
    if (n == 0)
        return;
    const int c = localRect().width() / n;
    if (c < 3)
        return;
    const QFont font = labelFont(std::min(labelFontHeight, c - 2));
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const int fontAscent = metrics.ascent();

    for (int i = 0; i < n; ++i) {
        const Options::AmbitusData::Range& range = data.ranges[static_cast<std::size_t>(i)];
        const int x1 = i * c + 1;
        const int x2 = i * c + c - 1;
        if (data.displayMode == Options::AmbitusData::DisplayByCenter)
            paintCentre(painter, range, x1, x2, true);
        else
            paintRangeColumn(painter, blend(range.getColor(), backgroundColor, transparency), x1, x2,
                             range.outerStart, range.innerStart, range.innerEnd, range.outerEnd);
    }
    if (noteLines)
        paintVerticalStaff(painter);

    for (int i = 0; i < n; ++i) {
        const Options::AmbitusData::Range& range = data.ranges[static_cast<std::size_t>(i)];
        const QString name = rangeName(range);
        drawnRangeNames << name;
        const int x = i * c + NoteMath::roundToInt((c - 2 - lineHeight) / 2.0) + fontAscent;
        const int top = pixelOf(range.outerEnd);
        const int length = pixelOf(range.outerStart) - top;
        const int textWidth = metrics.boundingRect(name).width();
        int y;
        std::uint32_t pen = labelColor;
        if (length >= textWidth) {
            y = top + length / 2 + textWidth / 2;
        } else {
            pen = textColor;
            y = length > c - 2 ? pixelOf(range.innerStart) : top - 3;
        }
        painter->save();
        painter->setOpacity(1.0 - transparency / 255.0);
        painter->setFont(font);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(colorOf(pen));
        painter->translate(x, y);
        painter->rotate(-90.0);
        painter->drawText(0, 0, name);
        painter->restore();
    }
}

void AmbitusView::paintHorizontalChart(QPainter* painter, std::uint32_t labelColor, int transparency,
                                       bool noteLines)
{
    const Options::AmbitusData& data = profile();
    const int n = int(data.ranges.size());
    if (n == 0)
        return;
    const int rows = data.numTracks > 0 ? data.numTracks : n;
    const int c = localRect().height() / rows;
    if (c < 3)
        return;
    const int target = std::min(labelFontHeight, c - 2);
    const QFont font = labelFont(target);
    const QFontMetrics metrics(font);

    for (int i = 0; i < n; ++i) {
        const Options::AmbitusData::Range& range = data.ranges[static_cast<std::size_t>(n - 1 - i)];
        const int row = range.track >= 0 ? range.track : i;
        const int y1 = c * row + 1;
        const int y2 = c * row + c - 1;
        if (data.displayMode == Options::AmbitusData::DisplayByCenter) {
            paintCentre(painter, range, y1, y2, false);
        } else if (range.color == 4) {
            // hidden: only its name is drawn
        } else if (range.color == 3) {
            fillHorizontalGradient(painter, pixelOf(range.innerStart), y1, pixelOf(range.innerEnd), y2,
                                   std::uint32_t(range.customColor), std::uint32_t(range.endColor));
        } else {
            paintRangeRow(painter, blend(range.getColor(), backgroundColor, transparency), y1, y2, range.outerStart,
                          range.innerStart, range.innerEnd, range.outerEnd);
        }
    }
    if (noteLines)
        paintHorizontalStaff(painter);

    painter->save();
    painter->setFont(font);
    for (int i = 0; i < n; ++i) {
        const Options::AmbitusData::Range& range = data.ranges[static_cast<std::size_t>(n - 1 - i)];
        const QString name = rangeName(range);
        drawnRangeNames << name;
        const int y = c * i + NoteMath::roundToInt((c - 2 - target) / 2.0) + 1 + metrics.ascent();
        const int xOS = pixelOf(range.outerStart);
        const int xOE = pixelOf(range.outerEnd);
        const int textWidth = metrics.boundingRect(name).width();
        int x;
        std::uint32_t pen = labelColor;
        if (textWidth < xOE - xOS) {
            x = xOS + (xOE - xOS) / 2 - textWidth / 2;
        } else {
            pen = textColor;
            x = xOE - xOS > c - 2 ? pixelOf(range.innerStart) : xOE + 3;
        }
        painter->setPen(colorOf(pen));
        painter->drawText(x, y, name);
    }
    painter->restore();
}

void AmbitusView::drawScaledGlyph(QPainter* painter, int x, int y, const QString& glyph, double scale)
{
    const int baseline = y + painter->fontMetrics().ascent();
    if (scale < 1.0) {
        painter->save();
        painter->scale(scale, 1.0);
        painter->drawText(QPointF(x / scale, baseline), glyph);
        painter->restore();
    } else {
        painter->drawText(x, baseline, glyph);
    }
}

void AmbitusView::paintVerticalStaff(QPainter* painter)
{
    painter->save();
    painter->setPen(staffPen(textColor, 2.0 * CDPI::devicePixelRatio()));
    painter->setBrush(Qt::NoBrush);
    painter->setFont(staffFont);
    const int left = 0;
    const int right = localRect().width();
    for (const int* lines : {bassLines, trebleLines})
        for (int k = 0; k < 5; ++k) {
            const int y = pixelOf(AmbitusViewSizeCalculator::staffFrequency(lines[k]));
            painter->drawLine(left, y, right, y);
        }
    drawScaledGlyph(painter, 0, pixelOf(AmbitusViewSizeCalculator::staffFrequency(55)) - ascent, trebleClefGlyph(),
                    glyphScale);
    drawScaledGlyph(painter, 0, pixelOf(AmbitusViewSizeCalculator::staffFrequency(41)) - ascent, bassClefGlyph(),
                    glyphScale);
    painter->restore();
}

void AmbitusView::paintStaffNote(QPainter* painter, int note, std::uint32_t color)
{
    const int step = AmbitusStaff::diatonicStep(note);
    if (step < 0)
        return;
    const int p = AmbitusStaff::staffPosition(note);
    const int noteX = positionPixel(p + 2) - halfNoteWidth;
    const int ledgerFrom = std::max(positionPixel(p) + 1, noteX - 3);
    const int ledgerTo = std::min(noteX + noteWidth + 3, positionPixel(p + 4) - 1);
    int drawn = step;
    for (int line : AmbitusStaff::ledgerSteps(step, true, &drawn))
        painter->drawLine(ledgerFrom, stepY(line), ledgerTo, stepY(line));
    const QPen previous = painter->pen();
    painter->setPen(colorOf(color));
    painter->drawText(noteX, stepY(drawn), noteGlyph());
    painter->setPen(previous);
}

void AmbitusView::paintHorizontalStaff(QPainter* painter)
{
    stepPixels = int(Options::SkarnelOptions::getInstance().windowLayout.staveDistance * CDPI::devicePixelRatio());
    const QPen penA = staffPen(textColor, 1.0);
    const QPen penB = staffPen(grey, 1.0);
    painter->save();
    const int bottom = localRect().height() - 1;
    painter->setPen(penB);
    for (int i = 0; i <= 10; ++i) {
        const int x = positionPixel(AmbitusStaff::staffPosition(12 * i));
        painter->drawLine(x, 0, x, bottom);
    }
    painter->setPen(penA);
    for (int step : {18, 20, 22, 24, 26})
        painter->drawLine(positionPixel(AmbitusStaff::staffPosition(0)), stepY(step),
                          positionPixel(AmbitusStaff::staffPosition(48)), stepY(step));
    for (int step : {30, 32, 34, 36, 38})
        painter->drawLine(positionPixel(AmbitusStaff::staffPosition(42)), stepY(step),
                          positionPixel(AmbitusStaff::staffPosition(100)), stepY(step));

    painter->setFont(staffFont);
    int xBass = 0;
    if (converter != nullptr) {
        const double firstFrequency = converter->pixelToFrequency(converter->countedPixel(0.0));
        const int d = FrequencyConverter::getInstance().getNoteIndex(firstFrequency, true);
        const int f = positionPixel(AmbitusStaff::staffPosition(std::clamp(d, 0, 31)));
        if (d == 0)
            xBass = std::max(f, 0);
        else if (d == 31)
            xBass = std::min(f, 0);
        else if (d > 31)
            xBass = f;
    }
    painter->drawText(xBass, stepY(24), bassClefGlyph());
    painter->drawText(positionPixel(AmbitusStaff::staffPosition(42)), stepY(32), trebleClefGlyph());

    for (int note = 0; note <= 97; ++note)
        paintStaffNote(painter, note, blackInk);

    // Octave signs with their dotted extension lines.
    painter->setFont(smallStaffFont);
    const QFontMetrics small(smallStaffFont);
    const int a = small.ascent();
    const QRect upRect = small.boundingRect(octaveUpGlyph());
    const int dotK = NoteMath::roundToInt(3.2 * small.boundingRect(dotSpaceGlyphs()).width());
    const int upX = positionPixel(AmbitusStaff::staffPosition(81)) + 2 - halfNoteWidth;
    painter->drawText(upX, stepY(43) - a, octaveUpGlyph());
    {
        const int y = stepY(44) - a;
        int x = positionPixel(AmbitusStaff::staffPosition(96)) + 4 - halfNoteWidth + 1;
        painter->drawText(x, y + dotK, dotSpaceGlyphs());
        for (int k = 0; k < maxDots && x >= upX + upRect.width(); ++k, x -= dotK) {
            painter->drawText(x, y, dotSpaceGlyphs());
            if (dotK < 1)
                break;
        }
    }
    const int h = upRect.height();
    const int downX = positionPixel(AmbitusStaff::staffPosition(0)) + 2 - halfNoteWidth;
    const int downY = int(stepY(0) - a + h / 3.4);
    painter->drawText(downX, downY, octaveDownGlyph());
    {
        const int y = downY + h / -10;
        int x = positionPixel(AmbitusStaff::staffPosition(16)) + 4 - halfNoteWidth;
        painter->drawText(x, y - dotK, dotSpaceGlyphs());
        for (int k = 0; k < maxDots && x >= downX + upRect.width(); ++k, x -= dotK) {
            painter->drawText(x, y, dotSpaceGlyphs());
            if (dotK < 1)
                break;
        }
    }
    painter->restore();
}
