#include "widgets/CurveStyleIconEngine.h"

#include "Engine/settings/ColorTable.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr int backgroundEntry = 7; // "Background"
}

void CurveStyleIconEngine::setColorIndex(int index)
{
    colorIndex = index;
    color = ColorTable::getColor(index);
    lineWidth = ColorTable::getWidthRaw(index);
}

void CurveStyleIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int w = rect.right() - rect.left() + 1;
    const int c = rect.top() + (rect.bottom() - rect.top() + 1) / 2;
    painter->setPen(QPen(ColorTable::getColor(backgroundEntry), 1.5 * lineWidth + 2));
    painter->drawLine(0, c, w, c);
    QPen line(color, 1.5 * lineWidth);
    if (color == QColor::fromRgb(13))
        line.setStyle(Qt::DashLine);
    painter->setPen(line);
    painter->drawLine(0, c, w, c);
}

QPixmap CurveStyleIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, pixmap.rect(), mode, state);
    return pixmap;
}
