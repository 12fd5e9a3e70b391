#include "views/framework/DeviceContextQt.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/NoteMath.h"
#include "rhi/LineSinkWriter.h"
#include "views/framework/CDPI.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace DeviceContextQtDetail {

// Half the side of a marker box, in logical pixels.
constexpr double markerHalfSize = 8.0;

} // namespace DeviceContextQtDetail

DeviceContextQt::DeviceContextQt(LinLogConverter* converter_, void* paneData_)
    : DeviceContext(converter_), paneData(paneData_)
{
    updateFonts();
    setPenColour(&pen, 0, 1, dottedStyle);
}

DeviceContextQt::~DeviceContextQt() = default;

void DeviceContextQt::setPenColour(QPen* p, std::uint32_t colour, int width, std::uint32_t style)
{
    if (style != dottedStyle && style != 0)
        return;
    p->setColor(ColorTable::toQColor(colour));
    p->setWidth(width);
    p->setStyle(style == dottedStyle ? Qt::DotLine : Qt::SolidLine);
    p->setCapStyle(Qt::SquareCap);
    p->setJoinStyle(Qt::BevelJoin);
}

void DeviceContextQt::updateFonts()
{
    FontTable::getFont(0).toQFont(normalFont, false);
    boldFont = normalFont;
    boldFont.setWeight(QFont::Bold);
}

void DeviceContextQt::drawFrame(QPainter* p, const QRect& rect)
{
    QRect r = rect;
    if (p->device() && p->device()->devicePixelRatio() == 1)
        r.adjust(0, 0, -1, -1);
    p->save();
    p->setClipRect(rect);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r);
    p->restore();
}

void DeviceContextQt::drawLines(std::uint32_t style, std::uint32_t colour, float position)
{
    if (lineSink) {
        // On a GPU pane the painter holds only the label image, which is shown piece by piece
        // at the labels: a boundary painted there would never be seen whole and would spoil the
        // label beneath it. It goes to the line sink with the slider lines instead.
        lineSink->color = colour;
        lineSink->halfWidth = 0.5f;
        if (frequencyVertical)
            lineSink->addVerticalLine(NoteMath::roundToInt(width * double(position)));
        else
            lineSink->addHorizontalLine(
                NoteMath::roundToInt(inverted ? (1.0 - position) * height : double(position) * height));
        return;
    }
    if (!painter)
        return;
    QPen linePen = pen;
    setPenColour(&linePen, colour, 1, style);
    painter->setPen(linePen);
    if (frequencyVertical) {
        const int x = NoteMath::roundToInt(width * double(position));
        painter->drawLine(x, 0, x, height);
    } else {
        const int y = NoteMath::roundToInt(inverted ? (1.0 - position) * height : double(position) * height);
        painter->drawLine(0, y, width, y);
    }
}

int DeviceContextQt::toPixelFrequency(std::uint32_t style, std::uint32_t colour, float start, float length,
                                      float frequency)
{
    (void)style;
    const QPoint a = toPixel(start, frequency);
    const QPoint b = toPixel(start + length, frequency);
    if (lineSink) {
        lineSink->color = colour;
        lineSink->halfWidth = 0.5f * static_cast<float>(lineBefore + lineAfter);
        // The segment is thickened around its coordinate: lineBefore pixels before, lineAfter after.
        const float centre = 0.5f * static_cast<float>(lineAfter - lineBefore);
        if (frequencyVertical)
            lineSink->addHorizontalPixelSegment(static_cast<float>(a.y()) + centre, static_cast<float>(a.x()),
                                                static_cast<float>(b.x()));
        else
            lineSink->addVerticalPixelSegment(static_cast<float>(a.x()) + centre, static_cast<float>(a.y()),
                                              static_cast<float>(b.y()));
    }
    return frequencyVertical ? a.y() : a.x();
}

QRect DeviceContextQt::square(const QPoint& centre, int halfSize)
{
    return QRect(QPoint(centre.x() - halfSize, centre.y() - halfSize), QPoint(centre.x() + halfSize, centre.y() + halfSize));
}

QRect DeviceContextQt::toPixelRect(int offset, int, std::uint32_t, std::uint32_t, float position, float frequency)
{
    QPoint p = toPixel(position, frequency);
    if (frequencyVertical)
        p.ry() -= offset;
    else
        p.rx() += offset;
    return square(p, CDPI::scaled(DeviceContextQtDetail::markerHalfSize));
}

QRect DeviceContextQt::markerRect(int offset, int, float position, float frequency)
{
    QRect rect;
    rectAround(offset, &rect, CDPI::scaled(DeviceContextQtDetail::markerHalfSize), position, frequency);
    return rect;
}

QSize DeviceContextQt::textSize(const char* text, int length, int font)
{
    const QFontMetrics metrics(font == 1 ? boldFont : normalFont);
    return QSize(metrics.horizontalAdvance(QString::fromUtf8(text, length)), metrics.height());
}

QSize DeviceContextQt::textHeight(const QString& text, int font)
{
    return QFontMetrics(font == 1 ? boldFont : normalFont).boundingRect(text).size();
}

void DeviceContextQt::resetTextFlow()
{
    flowXPos = 0;
    flowLineHeight = 0;
    flowYPos = 0;
    dirty = QRect();
}

QString DeviceContextQt::fittedLabel(const QString& text, int extent) const
{
    const QFontMetrics metrics(painter->font());
    const QString elided = metrics.elidedText(text, Qt::ElideRight, extent);
    // Too short even for the ellipsis: the text's start, clipped, rather than an empty box.
    return elided.isEmpty() ? text : elided;
}

int DeviceContextQt::drawText(const QRect& box, int* outPos, const QString& text, std::uint32_t colour, bool frame,
                              bool fill, bool bold)
{
    const int boxWidth = box.width();
    flowLineHeight = std::max(flowLineHeight, box.height());
    if (flowXPos > 0 && flowXPos + boxWidth > width) {
        flowXPos = 0;
        flowYPos += flowLineHeight;
        // The wrapped label opens the new line, so its height counts for that line.
        flowLineHeight = box.height();
    }
    const QRect rect(flowXPos, flowYPos, boxWidth, box.height());
    flowXPos += boxWidth;
    lastOrigin = rect.topLeft();
    if (outPos)
        *outPos = frequencyVertical ? rect.left() : rect.top();
    if (painter) {
        painter->save();
        if (fill) {
            const QColor background = ColorTable::toQColor(colour);
            painter->fillRect(rect, background);
            painter->setBrush(background);
            // Opaque text fills behind its glyphs with the painter's background, which is white
            // unless someone set it: the box's own colour, so the text shows no box of its own.
            painter->setBackground(background);
            painter->setBackgroundMode(Qt::OpaqueMode);
        }
        if (frame)
            drawFrame(painter, rect);
        painter->setFont(bold ? boldFont : normalFont);
        painter->setClipRect(rect);
        if (frequencyVertical) {
            // One line: a box narrower than its text (a slider narrower than its label) would
            // otherwise wrap the text onto a line below the box, where no one sees it.
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            painter->drawText(rect, fittedLabel(text, rect.width()), option);
        } else {
            painter->translate(rect.right() - QFontMetrics(painter->font()).ascent() + 2, rect.top() + 1);
            painter->rotate(90.0);
            painter->drawText(0, 0, fittedLabel(text, rect.height() - 1));
        }
        painter->restore();
    }
    if (fill)
        dirty = dirty.united(rect);
    return frequencyVertical ? flowXPos : flowYPos;
}

void DeviceContextQt::resetClip()
{
    if (painter)
        painter->setClipping(false);
}
