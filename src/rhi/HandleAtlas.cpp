#include "rhi/HandleAtlas.h"

#include <QPainter>

#include <cmath>

namespace {
// Row of a single-cell glyph; -1 for the pills.
int singleRow(int type)
{
    static constexpr int rows[HandleAtlas::glyphCount] = {0, 1, 2, 12, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                          -1, -1, -1, -1, 14, 15, 16, 17, 18, 19, 20};
    return type >= 0 && type < HandleAtlas::glyphCount ? rows[type] : 0;
}

int clampedPillState(int state)
{
    return state < 0 ? 0 : (state > 2 ? 2 : state);
}
} // namespace

HandleAtlas& HandleAtlas::getInstance()
{
    static HandleAtlas atlas;
    return atlas;
}

void HandleAtlas::create(int s, bool transparentBackground, double dpr)
{
    size = s;
    image = QImage(int((6 * s + 1) * dpr), int(21 * s * dpr), QImage::Format_RGBA8888);
    image.setDevicePixelRatio(dpr);
    image.fill(transparentBackground ? Qt::transparent : Qt::magenta);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paint(painter, s, 1.0);
    }
    // The dash column: dark and light texels alternating down the image.
    for (int i = 0; i < image.height(); i += 2) {
        image.setPixelColor(0, i, QColor(0, 0, 0, 127));
        if (i + 1 < image.height())
            image.setPixelColor(0, i + 1, QColor(255, 255, 255, 128));
    }
}

QPoint HandleAtlas::cellOrigin(int type, int state) const
{
    const int s = size;
    if (type == HorizontalPill || type == HorizontalGripPill) {
        const int row = (type == HorizontalPill ? 4 : 7) + clampedPillState(state);
        return QPoint(1 + 3 * s, row * s);
    }
    if (type == VerticalPill || type == VerticalGripPill) {
        const int row = (type == VerticalPill ? 0 : 6) + 2 * clampedPillState(state);
        return QPoint(1 + 5 * s, row * s);
    }
    return QPoint(1 + state * s, singleRow(type) * s);
}

QSize HandleAtlas::cellExtent(int type) const
{
    if (type == HorizontalPill || type == HorizontalGripPill)
        return QSize(2 * size, size);
    if (type == VerticalPill || type == VerticalGripPill)
        return QSize(size, 2 * size);
    return QSize(size, size);
}

QRect HandleAtlas::getSourceRect(int type, int state) const
{
    const double dpr = image.isNull() ? 1.0 : image.devicePixelRatio();
    const QPoint origin = cellOrigin(type, state);
    const QSize extent = cellExtent(type);
    return QRect(int(std::lround(origin.x() * dpr)), int(std::lround(origin.y() * dpr)),
                 int(std::lround(extent.width() * dpr)), int(std::lround(extent.height() * dpr)));
}

int HandleAtlas::stateFor(bool hovered, bool disabled, bool selected)
{
    if (disabled)
        return Disabled;
    if (selected)
        return Selected + (hovered ? 1 : 0);
    return hovered ? Hovered : Normal;
}

int HandleAtlas::handleTypeFor(bool pressed, bool highlighted, int style)
{
    return stateFor(highlighted, style != 0, pressed);
}
