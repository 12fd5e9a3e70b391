#include "Engine/session/MarkerColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace MarkerColorsImpl {

QColor fromCode(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int toCode(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

} // namespace MarkerColorsImpl

int autoMarkerColor(int index, int variant)
{
    return MarkerColorsImpl::toCode(autoMarkerQColor(index, variant));
}

QColor autoMarkerQColor(int index, int variant)
{
    constexpr double goldenConjugate = 0.618033988749895;
    double whole = 0.0;
    double hue = std::modf(index * goldenConjugate, &whole);
    if (hue < 0)
        hue += 1.0; // QColor wants [0, 1); negative indices are never passed by this program
    double saturation = 0.5;
    double lightness = 0.6;
    if (variant == 1) {
        saturation = 0.25;
        lightness = 0.5;
    } else if (variant == 5) {
        saturation = 0.5;
        lightness = 0.85;
    }
    return QColor::fromHslF(static_cast<float>(hue), static_cast<float>(saturation), static_cast<float>(lightness))
        .toRgb();
}

int adjustMarkerColor(int color, bool highlighted, double lightnessFactor, double saturationFactor)
{
    const QColor hsl = MarkerColorsImpl::fromCode(color).toHsl();
    float h = 0, s = 0, l = 0;
    hsl.getHslF(&h, &s, &l);
    if (highlighted) {
        l = static_cast<float>(std::min(lightnessFactor * l, 0.98));
        if (saturationFactor != 1.0)
            s = static_cast<float>(std::min(saturationFactor * s, 1.0));
    } else {
        l = 0.8f * l;
    }
    return MarkerColorsImpl::toCode(QColor::fromHslF(std::max(h, 0.0f), s, l));
}

bool markerUsesIcon(int kind)
{
    return kind == 2 || kind == 3 || kind == 4 || kind > 5;
}

int markerIconIndex(int kind)
{
    switch (kind) {
    case 2: return 6;
    case 3: return 1;
    case 4: return 2;
    default: return -1;
    }
}

void paintMarkerGlyph(int color, int kind, bool highlighted, QPainter& painter, double x, double y, double width,
                      double height)
{
    const double s = std::min(width, height);
    if (s < 1.0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(MarkerColorsImpl::fromCode(adjustMarkerColor(color, highlighted, 2.5, 1.0)));
    pen.setWidthF(s / 16.0 * (highlighted ? 1.5 : 1.0));
    painter.setPen(pen);
    painter.setBrush(MarkerColorsImpl::fromCode(color));
    const double x0 = x + (width - s) / 2.0;
    const double y0 = y + (height - s) / 2.0;
    switch (kind) {
    case 0:
        painter.drawRect(QRectF(x0 + 0.0625 * s, y0 + 0.25 * s, 0.875 * s, 0.5 * s));
        break;
    case 1:
        painter.drawEllipse(QPointF(x0 + 0.5 * s, y0 + 0.5 * s), 0.375 * s, 0.375 * s);
        break;
    case 5: {
        const QPolygonF triangle{QPointF(x0 + 0.0669872981 * s, y0 + 0.125 * s),
                                 QPointF(x0 + 0.9330127019 * s, y0 + 0.125 * s), QPointF(x0 + 0.5 * s, y0 + 0.875 * s)};
        painter.drawPolygon(triangle);
        break;
    }
    default:
        break;
    }
    painter.restore();
}
