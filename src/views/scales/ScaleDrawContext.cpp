#include "views/scales/ScaleDrawContext.h"

#include "Engine/settings/ColorTable.h"
#include "views/scales/ScaleCaptionTables.h"
#include "views/scales/ScalePainter.h"

#include <QPainter>

#include <cmath>

namespace ScaleDrawContextDetail {
constexpr int scaleFontColourEntry = 71; // "Scale Font"
} // namespace ScaleDrawContextDetail

ScaleDrawContext::ScaleDrawContext(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry)
    : m_owner(owner), m_painter(painter), m_geometry(geometry), m_metrics(owner.font)
{
}

void ScaleDrawContext::begin()
{
    m_owner.tickLines.clear();
    m_owner.drawnLabels.clear();
    if (m_owner.majorTickPositions)
        m_owner.majorTickPositions->clear();
    const ScaleGeometry& g = m_geometry;
    if (isHorizontal())
        m_owner.tickLines.emplace_back(g.pixelStart, g.lineY, g.pixelEnd, g.lineY);
    else
        m_owner.tickLines.emplace_back(g.crossEnd, g.pixelStart, g.crossEnd, g.pixelEnd);

    QPen tickPen(ColorTable::getColor(ScaleDrawContextDetail::scaleFontColourEntry));
    tickPen.setWidthF(m_owner.dpiScaled ? std::floor(m_owner.sizeUnit()) : 1.0);
    tickPen.setStyle(Qt::SolidLine);
    tickPen.setCapStyle(Qt::SquareCap);
    tickPen.setJoinStyle(Qt::BevelJoin);
    m_painter.setPen(tickPen);
    m_painter.setFont(m_owner.font);
    m_metrics = QFontMetrics(m_owner.font, m_painter.device());
    m_ascent = m_metrics.ascent();
    m_fontIndex = LabelTextCache::instance().fontIndex(m_owner.font);
}

void ScaleDrawContext::finish()
{
    m_painter.drawLines(m_owner.tickLines.data(), static_cast<int>(m_owner.tickLines.size()));
}

int ScaleDrawContext::alongOf(int pixel) const
{
    if (isHorizontal() || m_geometry.valuesDownward)
        return pixel;
    return m_geometry.pixelStart + m_geometry.pixelEnd - 1 - pixel;
}

void ScaleDrawContext::addTick(int along, int length, int gap)
{
    if (isHorizontal()) {
        const int y0 = m_geometry.lineY + gap;
        m_owner.tickLines.emplace_back(along, y0, along, y0 + length);
    } else {
        const int x0 = m_geometry.crossEnd - gap;
        m_owner.tickLines.emplace_back(x0, along, x0 - length, along);
    }
}

LabelTextCache::Entry ScaleDrawContext::entry(const char* text)
{
    return LabelTextCache::instance().entryForBytes(m_fontIndex, text);
}

LabelTextCache::Entry ScaleDrawContext::entry(const QString& text)
{
    return LabelTextCache::instance().entryForText(m_fontIndex, text);
}

void ScaleDrawContext::drawUpright(const LabelText& label, int left, int top)
{
    m_painter.drawStaticText(QPointF(left, top + m_ascent - label.ascent), label.staticText);
}

void ScaleDrawContext::drawRotated(const LabelText& label, int x, int y)
{
    m_painter.save();
    m_painter.translate(x, y);
    m_painter.rotate(-270.0);
    m_painter.drawStaticText(QPointF(0.0, m_ascent - label.ascent), label.staticText);
    m_painter.restore();
}

void ScaleDrawContext::noteLabel(double value, const LabelText& label)
{
    m_owner.drawnLabels.push_back({value, label.text});
}

void ScaleDrawContext::drawCaption(int uprightMargin, int uprightLines)
{
    ScalePainter& p = m_owner;
    if (isHorizontal()) {
        p.drawnCaption = ScaleCaptionTables::shownCaption(p.axisKind, p.unitsOnly);
        const auto caption = entry(p.drawnCaption);
        const int left = m_geometry.pixelEnd - p.tickGap - caption->width - p.minorTickLength;
        drawUpright(*caption, left, m_geometry.lineY + p.majorTickLength);
        labelLimit = left - p.labelSpacing;
        return;
    }
    if (m_geometry.layout == ScaleLayout::VerticalRotated) {
        p.drawnCaption = ScaleCaptionTables::shownCaption(p.axisKind, p.unitsOnly);
        const auto caption = entry(p.drawnCaption);
        labelLimit = m_geometry.pixelStart + caption->width;
        drawRotated(*caption, m_geometry.crossEnd - p.majorTickLength, p.captionGap);
        labelLimit += p.labelSpacing;
        return;
    }
    // Upright: line 1 the unit or the first word, line 2 the second word (full captions only),
    // line 3 the third word whenever there is one.
    QString lines[3];
    lines[0] = p.unitsOnly ? ScaleCaptionTables::unitCaption(p.axisKind) : ScaleCaptionTables::firstWord(p.axisKind);
    if (!p.unitsOnly)
        lines[1] = ScaleCaptionTables::secondWord(p.axisKind);
    lines[2] = ScaleCaptionTables::thirdWord(p.axisKind);
    const int right = m_geometry.crossEnd - uprightMargin;
    int top = m_geometry.pixelStart;
    p.drawnCaption.clear();
    for (int i = 0; i < uprightLines && i < 3; ++i) {
        if (i > 0 && lines[i].isEmpty())
            continue;
        p.drawnCaption += (p.drawnCaption.isEmpty() ? QString() : QStringLiteral(" ")) + lines[i];
        const auto line = entry(lines[i]);
        drawUpright(*line, right - line->width, top);
        top += line->height;
    }
    labelLimit = top;
}
