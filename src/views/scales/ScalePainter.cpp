#include "views/scales/ScalePainter.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/NoteMath.h"
#include "views/framework/CDPI.h"
#include "views/scales/LinearScaleBuilder.h"
#include "views/scales/LogScaleBuilder.h"
#include "views/scales/ScaleCaptionTables.h"
#include "views/scales/ScaleValueMap.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace ScalePainterDetail {
constexpr int scalesFontEntry = 1;       // "Scales"
constexpr int scaleTicksColourEntry = 72; // "Scale Ticks"

int units(double multiple, double unit)
{
    return static_cast<int>(multiple * unit);
}
} // namespace ScalePainterDetail

ScalePainter::ScalePainter(ScaleValueMap* map, LinLogConverter* converter, bool scaled)
    : valueMap(map), frequencyConverter(converter), dpiScaled(scaled)
{
    computeDistances();
    ScaleCaptionTables::build(false);
}

ScalePainter::ScalePainter(ScaleValueMap* map, LinLogConverter* converter, FrameNumberFormatter* formatter,
                           bool scaled)
    : valueMap(map), timeFormatter(formatter), frequencyConverter(converter), dpiScaled(scaled), timeLabels(true)
{
    computeDistances();
    ScaleCaptionTables::build(false);
}

ScalePainter::~ScalePainter() = default;

double ScalePainter::sizeUnit() const
{
    return dpiScaled ? CDPI::uiScaleFactor() : 1.0;
}

void ScalePainter::computeDistances()
{
    using ScalePainterDetail::units;
    const double u = sizeUnit();
    tickGap = units(1, u);
    captionGap = units(2, u);
    minorTickLength = units(1, u);
    middleTickLength = units(2, u);
    majorTickLength = units(3, u);
    shortTickLength = units(2, u);
    labelSpacing = units(3, u);
    labelExtentGap = units(4, u);
    logLabelGap = units(1, u);
    captionBand = units(3, u);
}

void ScalePainter::updateFont()
{
    FontTable::getFont(ScalePainterDetail::scalesFontEntry).toQFont(font, dpiScaled, 1.0);
    pen = QPen(ColorTable::getColor(ScalePainterDetail::scaleTicksColourEntry));
    fontHeightPx = fontHeight();
}

int ScalePainter::fontHeight() const
{
    return FontTable::fontHeight(font);
}

int ScalePainter::oneAndHalfLineHeight() const
{
    return NoteMath::roundToInt(fontHeightPx * 1.5);
}

int ScalePainter::labelColumnWidth(bool unitsOnlyCaption) const
{
    const QFontMetrics metrics(font);
    auto width = [&](const QString& text) { return metrics.boundingRect(text).width(); };
    int w = width(unitsOnlyCaption ? ScaleCaptionTables::unitCaption(axisKind)
                                   : ScaleCaptionTables::firstWord(axisKind));
    if (!unitsOnlyCaption)
        w = std::max(w, width(ScaleCaptionTables::secondWord(axisKind)));
    w = std::max(w, width(ScaleCaptionTables::widestSample(axisKind)));
    const int gap = dpiScaled ? static_cast<int>(std::ceil(4.0 * sizeUnit())) : 4;
    return majorTickLength + gap + w;
}

int ScalePainter::baseLineY(int paneHeight) const
{
    return paneHeight - fontHeightPx - captionBand;
}

void ScalePainter::drawHorizontal(QPainter& painter, int pixelStart, int pixelEnd, int paneHeight, double valueStart,
                                  double valueEnd)
{
    ScaleGeometry g;
    g.layout = ScaleLayout::Horizontal;
    g.pixelStart = pixelStart;
    g.pixelEnd = pixelEnd;
    g.lineY = baseLineY(paneHeight);
    buildLinearScale(*this, painter, g, valueStart, valueEnd);
}

int ScalePainter::drawHorizontalLog(QPainter& painter, int pixelStart, int pixelEnd, int paneHeight,
                                    double valueStart, double valueEnd)
{
    ScaleGeometry g;
    g.layout = ScaleLayout::Horizontal;
    g.pixelStart = pixelStart;
    g.pixelEnd = pixelEnd;
    g.lineY = baseLineY(paneHeight);
    buildLogScale(*this, painter, g, valueStart, valueEnd);
    return g.lineY;
}

void ScalePainter::drawVertical(QPainter& painter, int crossStart, int crossEnd, int pixelStart, int pixelEnd,
                                double valueStart, double valueEnd, bool valuesDownward, bool rotatedLabels)
{
    (void)crossStart; // the scale draws from its inner edge (crossEnd) outward
    ScaleGeometry g;
    g.layout = rotatedLabels ? ScaleLayout::VerticalRotated : ScaleLayout::VerticalUpright;
    g.pixelStart = pixelStart;
    g.pixelEnd = pixelEnd;
    g.crossEnd = crossEnd;
    g.valuesDownward = valuesDownward;
    buildLinearScale(*this, painter, g, valueStart, valueEnd);
}

void ScalePainter::drawVerticalUpward(QPainter& painter, int crossStart, int crossEnd, int pixelStart, int pixelEnd,
                                      double valueStart, double valueEnd, bool rotatedLabels)
{
    drawVertical(painter, crossStart, crossEnd, pixelStart, pixelEnd, valueStart, valueEnd, false, rotatedLabels);
}

void ScalePainter::drawVerticalLog(QPainter& painter, int crossStart, int crossEnd, int pixelStart, int pixelEnd,
                                   double valueStart, double valueEnd, bool rotatedLabels)
{
    (void)crossStart;
    ScaleGeometry g;
    g.layout = rotatedLabels ? ScaleLayout::VerticalRotated : ScaleLayout::VerticalUpright;
    g.pixelStart = pixelStart;
    g.pixelEnd = pixelEnd;
    g.crossEnd = crossEnd;
    buildLogScale(*this, painter, g, valueStart, valueEnd);
}

int sevenUnits()
{
    return static_cast<int>(7.0 * CDPI::uiScaleFactor());
}
