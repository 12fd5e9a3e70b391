#include "views/vowelchart/HarmonicVowelPainter.h"

#include "Engine/settings/ColorTable.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace {

constexpr int invalidBackgroundEntry = 78; // "Vowel Chart Invalid Background"
// How far a pushed label moves per try along its line, and how many tries it gets.
constexpr double pushStep = 10.0;
constexpr int maxPushes = 200;

const QColor octaves(175, 87, 94);
const QColor fifths(53, 149, 98);
const QColor majorThirds(141, 117, 157);
const QColor minorSeventh(109, 163, 150);
const QColor majorSecond(148, 153, 52);
const QColor fourths(130, 157, 184);
const QColor others(84, 86, 107);

void setUpAxis(LinLogConverter& axis, bool logarithmic, int pixels, std::pair<double, double> range)
{
    axis.setScaleMode(logarithmic ? LinLogConverter::logarithmicMode : LinLogConverter::linearMode, false);
    axis.setNumPixels(pixels);
    axis.setRange(false, range.first, range.second);
}

} // namespace

const std::vector<HarmonicVowelPainter::Ratio>& HarmonicVowelPainter::ratioTable()
{
    static const std::vector<Ratio> table = {
        {1.0, "unison 1:1", "Prime 1:1", octaves},
        {2.0, "octave 2:1", "Oktave 2:1", octaves},
        {3.0, "1 oct. + fifth 3:1", "1 Okt. + Quinte 3:1", fifths},
        {4.0, "2 octaves 4:1", "2 Oktaven 4:1", octaves},
        {5.0, "2 oct. + major third 5:1", "2 Okt. + gr. Terz 5:1", majorThirds},
        {6.0, "2 oct. + fifth 6:1", "2 Okt. + Quinte 6:1", fifths},
        {7.0, "2 oct. + minor seventh 7:1", "2 Okt. + kl. Septime 7:1", minorSeventh},
        {8.0, "3 octaves 8:1", "3 Oktaven 8:1", octaves},
        {9.0, "3 oct. + major second 9:1", "3 Okt. + gr. Sekunde 9:1", majorSecond},
        {10.0, "3 oct. + major third 10:1", "3 Okt. + gr. Terz 10:1", majorThirds},
        {11.0, "3 oct. + fourth 11:1", "3 Okt. + Quarte 11:1", fourths},
        {12.0, "3 oct. + fifth 12:1", "3 Okt. + Quinte 12:1", fifths},
        {3.0 / 2.0, "fifth 3:2", "Quinte 3:2", fifths},
        {4.0 / 3.0, "fourth 4:3", "Quarte 4:3", fourths},
        {8.0 / 3.0, "1 oct. + fourth", "1 Okt. + Quarte", fourths},
        {16.0 / 3.0, "2 oct. + fourth", "2 Okt. + Quarte", fourths},
        {5.0 / 4.0, "major third 5:4", "gr. Terz 5:4", majorThirds},
        {5.0 / 2.0, "1 oct. + major third 5:2", "1 Okt. + gr. Terz 5:2", majorThirds},
        {7.0 / 2.0, "7:2", "", others},
        {9.0 / 2.0, "9:2", "", others},
        {7.0 / 3.0, "7:3", "", others},
        {10.0 / 3.0, "10:3", "", others},
        {7.0 / 4.0, "7:4", "", others},
        {9.0 / 4.0, "9:4", "", others},
        {7.0 / 5.0, "7:5", "", others},
        {9.0 / 5.0, "9:5", "", others},
        {7.0 / 6.0, "7:6", "", others},
        {8.0 / 7.0, "8:7", "", others},
        {9.0 / 7.0, "9:7", "", others},
        {10.0 / 7.0, "Tritone 10:7", "Tritonus 10:7", others},
        {9.0 / 8.0, "9:8", "", others},
    };
    return table;
}

HarmonicVowelPainter::HarmonicVowelPainter(int w, int h, QPainter* p, bool english, int offset, int f2Rows,
                                           std::pair<double, double> f1, std::pair<double, double> f2, bool logarithmic)
    : painter(p),
      width(w),
      height(h),
      useEnglishLabels(english),
      f1Range(f1),
      f2Range(f2),
      f1Offset(offset),
      f2Pixels(f2Rows)
{
    setUpAxis(f1Axis, logarithmic, width - f1Offset, f1Range);
    setUpAxis(f2Axis, logarithmic, f2Pixels, f2Range);
    if (painter != nullptr) {
        const QFont font = painter->font();
        const double dpi = painter->device() != nullptr ? painter->device()->logicalDpiY() : 96.0;
        const double wanted = font.pointSizeF() * dpi / 72.0;
        const double actual = QFontInfo(font).pixelSize();
        fontScale = font.pointSizeF() > 0.0 && wanted > 0.0 && actual > 0.0 ? wanted / actual : 1.0;
    }
    reset();
}

double HarmonicVowelPainter::x(double f1) const
{
    return f1Offset + f1Axis.frequencyToPixel(f1);
}

double HarmonicVowelPainter::y(double f2) const
{
    return (f2Pixels - 1) - f2Axis.frequencyToPixel(f2);
}

void HarmonicVowelPainter::reset()
{
    lineAngle = -1.0;
    lineAngleDegrees = -1.0;
    placedBoxes.clear();
    labels.clear();
}

void HarmonicVowelPainter::draw(bool clearOnly)
{
    reset();
    if (clearOnly || painter == nullptr)
        return;
    for (const Ratio& r : ratioTable())
        drawRatioLine(r.color, QString::fromUtf8(r.english), QString::fromUtf8(r.german), r.ratio);
    for (const Label& label : labels) {
        painter->save();
        painter->translate(label.x, label.y);
        painter->rotate(-label.angleDegrees);
        if (fontScale != 1.0)
            painter->scale(fontScale, fontScale);
        QPainterPath path;
        path.addText(0.0, QFontMetricsF(painter->font()).ascent(), painter->font(), label.text);
        painter->fillPath(path, label.color);
        painter->restore();
    }
}

QPolygonF HarmonicVowelPainter::labelBox(double ax, double ay, double w, double h, double angleDegrees) const
{
    QTransform t;
    t.translate(ax, ay);
    t.rotate(-angleDegrees);
    return t.map(QPolygonF(QRectF(0.0, 0.0, w, h)));
}

void HarmonicVowelPainter::drawRatioLine(const QColor& color, const QString& english, const QString& german, double ratio)
{
    if (painter == nullptr)
        return;
    const QString text = !useEnglishLabels && !german.isEmpty() ? german : english;
    double startX = f1Offset;
    double startF2 = 0.0;
    const bool throughBottom = ratio * f1Range.first < f2Range.first;
    if (throughBottom) {
        startF2 = f2Range.first;
        startX = x(f2Range.first / ratio);
    } else {
        startF2 = ratio * f1Range.first;
    }
    const double startY = y(startF2);
    const double endX = width;
    const double endY = y(ratio * f1Range.second);
    QPen pen(color, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->drawLine(QPointF(int(startX), int(startY)), QPointF(int(endX), int(endY)));

    lineAngle = std::atan((startY - endY) / (width - startX));
    lineAngleDegrees = lineAngle * 180.0 / std::numbers::pi;
    const QFontMetricsF metrics(painter->font());
    const QRectF bounds = metrics.boundingRect(text);
    const double h = bounds.height() * fontScale;
    const double w = metrics.horizontalAdvance(text) * fontScale;
    double ax = 0.0;
    double ay = 0.0;
    if (!throughBottom || startX - h * std::sin(lineAngle) < f1Offset) {
        ax = startX;
        ay = startY - h / std::cos(lineAngle);
    } else {
        ax = startX - h * std::sin(lineAngle);
        ay = startY - h * std::cos(lineAngle);
    }
    // Pushed along the line (up and to the right) while it overlaps a label placed before.
    QPolygonF box = labelBox(ax, ay, w, h, lineAngleDegrees);
    for (int push = 0; push < maxPushes; ++push) {
        bool overlaps = false;
        for (const QPolygonF& other : placedBoxes) {
            if (box.intersects(other)) {
                overlaps = true;
                break;
            }
        }
        if (!overlaps)
            break;
        ax += pushStep * std::cos(lineAngle);
        ay -= pushStep * std::sin(lineAngle);
        box = labelBox(ax, ay, w, h, lineAngleDegrees);
    }
    placedBoxes.push_back(box);
    labels.push_back({float(ax), float(ay), float(lineAngleDegrees), text, color});
}

void HarmonicVowelPainter::fillInvalidRegion()
{
    if (painter == nullptr)
        return;
    QPointF start;
    if (f1Range.first < f2Range.first)
        start = QPointF(x(f2Range.first), y(f2Range.first));
    else
        start = QPointF(f1Offset, y(f1Range.first));
    QPolygonF triangle;
    triangle << start << QPointF(width, y(f1Range.second)) << QPointF(width, start.y());
    QColor colour = ColorTable::getColor(invalidBackgroundEntry);
    colour.setAlpha(255);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(triangle);
    painter->restore();
}
