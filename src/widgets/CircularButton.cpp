#include "widgets/CircularButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>

#include <algorithm>

CircularButton::CircularButton(QWidget* parent) : QToolButton(parent)
{
    setStyleSheet(QStringLiteral("background:transparent;"));
}

QImage CircularButton::pressedImage(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(line[x]);
            int h = 0, s = 0, v = 0;
            c.getHsv(&h, &s, &v);
            const QColor pressed = QColor::fromHsv(h, std::min(2 * s, 100), v / 2, c.alpha());
            line[x] = pressed.rgba();
        }
    }
    image.setDevicePixelRatio(pixmap.devicePixelRatio());
    return image;
}

void CircularButton::paintEvent(QPaintEvent* event)
{
    (void)event;
    const QPixmap pixmap = icon().pixmap(iconSize(), devicePixelRatioF(), QIcon::Normal, QIcon::Off);
    const QSize logical = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    int x = width() / 2 - logical.width() / 2;
    int y = height() / 2 - logical.height() / 2;
    QPainter painter(this);
    if (isDown()) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        x += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        y += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
        painter.drawImage(QPoint(x, y), pressedImage(pixmap));
        return;
    }
    painter.drawPixmap(QPoint(x, y), pixmap);
}
