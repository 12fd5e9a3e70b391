// What the scheme tests look at: whether an icon paints its light or its dark variant, and how
// often a shown widget repaints when the scheme changes.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ThemedPaintProbe {

// Lightness of the middle pixel of the icon drawn at 64 x 64. The strip glyphs are dark grey (58)
// in the light variant and light grey (230) in the dark one; tile 0 of strip 4 (the spectrogram)
// covers the middle.
inline QColor middlePixel(const QIcon& icon)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    painter.end();
    return image.pixelColor(32, 32);
}

inline bool paintsDarkVariant(const QIcon& icon)
{
    return middlePixel(icon).lightness() > 128;
}

struct PaintCountingWidget : QWidget
{
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace ThemedPaintProbe
