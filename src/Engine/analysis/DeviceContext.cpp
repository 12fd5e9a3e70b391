#include "Engine/analysis/DeviceContext.h"

#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>

DeviceContext::DeviceContext(LinLogConverter* converter_)
    : converter(converter_), frequencyVertical(converter_ != nullptr && converter_->getCountFromEnd())
{
}

DeviceContext::~DeviceContext() = default;

double DeviceContext::frequencyPixel(float frequency) const
{
    return converter ? converter->frequencyToPixel(frequency) : 0.0;
}

QPoint DeviceContext::toPixel(float position, float frequency) const
{
    const int g = NoteMath::roundToInt(frequencyPixel(frequency));
    if (frequencyVertical) {
        const double length = converter ? converter->getPixelLength() : 0.0;
        const double origin = converter ? converter->getPixelOrigin() : 0.0;
        return QPoint(NoteMath::roundToInt(width * double(position)),
                      NoteMath::roundToInt(length - 1.0 - g + origin));
    }
    const double y = inverted ? height * (1.0 - double(position)) : height * double(position);
    return QPoint(g, NoteMath::roundToInt(y));
}

void DeviceContext::rectAround(int size, QRect* out, int halfSize, float position, float frequency) const
{
    QPoint p = toPixel(position, frequency);
    if (frequencyVertical)
        p.ry() -= size;
    else
        p.rx() += size;
    *out = QRect(QPoint(p.x() - halfSize, p.y() - halfSize), QPoint(p.x() + halfSize, p.y() + halfSize));
}

void DeviceContext::setLineWidth(double width_)
{
    const int w = std::max(1, NoteMath::roundToInt(width_));
    lineBefore = (w + w % 2 - 1) / 2;
    lineAfter = w / 2 + 1;
}

int DeviceContext::timePixel(float position) const
{
    if (frequencyVertical)
        return NoteMath::roundToInt(width * double(position));
    return NoteMath::roundToInt(inverted ? height * (1.0 - double(position)) : height * double(position));
}

double DeviceContext::timePosition(double pixel) const
{
    const int extent = timeAxisExtent();
    if (extent <= 0)
        return 0.0;
    const double fraction = pixel / extent;
    return !frequencyVertical && inverted ? 1.0 - fraction : fraction;
}

void DeviceContext::drawLines(std::uint32_t, std::uint32_t, float) {}

int DeviceContext::toPixelFrequency(std::uint32_t, std::uint32_t, float start, float, float frequency)
{
    const QPoint p = toPixel(start, frequency);
    return frequencyVertical ? p.y() : p.x();
}

int DeviceContext::frequencyToPixel(float frequency)
{
    const QPoint p = toPixel(0.0f, frequency);
    return frequencyVertical ? p.y() : p.x();
}

QRect DeviceContext::toPixelRect(int, int, std::uint32_t, std::uint32_t, float position, float frequency)
{
    QRect rect;
    rectAround(0, &rect, 1, position, frequency);
    return rect;
}

QRect DeviceContext::markerRect(int, int, float, float)
{
    return QRect();
}

QSize DeviceContext::textSize(const char*, int, int)
{
    return QSize(40, 10);
}

QSize DeviceContext::textHeight(const QString&, int)
{
    return QSize(-1, -1);
}

void DeviceContext::clearSink() {}

void DeviceContext::resetTextFlow() {}

int DeviceContext::drawText(const QRect&, int* outPos, const QString&, std::uint32_t, bool, bool, bool)
{
    if (outPos)
        *outPos = 0;
    return 0;
}

QPoint DeviceContext::lastLabelOrigin() const
{
    return {};
}

void DeviceContext::resetClip() {}
