#include "widgets/BusyIndicator.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPixmapCache>

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    color = palette().color(QPalette::Current, QPalette::WindowText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, this, &BusyIndicator::rotate);
    timer.start();
}

BusyIndicator::~BusyIndicator()
{
    timer.stop();
}

void BusyIndicator::setIndicatorStyle(int newStyle)
{
    style = newStyle;
    update();
}

void BusyIndicator::rotate()
{
    currentAngle = (currentAngle + 30) % 360;
    update();
}

QString BusyIndicator::cacheKey() const
{
    // The colour belongs to the key: two indicators of one size but different colours (or one whose
    // colour was changed) must not show each other's frames.
    return QStringLiteral("%1:%2:%3:%4:%5:%6")
        .arg(QString::fromLatin1(metaObject()->className()))
        .arg(width())
        .arg(height())
        .arg(currentAngle)
        .arg(style)
        .arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    const QString key = cacheKey();
    const int side = qMin(width(), height());
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        frame = generatePixmap(side);
        QPixmapCache::insert(key, frame);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(width() / 2 - side / 2, height() / 2 - side / 2);
    painter.drawPixmap(QRect(0, 0, side, side), frame);
}

QPixmap BusyIndicator::generatePixmap(int side) const
{
    QPixmap pixmap(qMax(side, 1), qMax(side, 1));
    pixmap.fill(Qt::transparent);
    if (side <= 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A drawing space of 200 x 200 units around the centre.
    painter.translate(side / 2, side / 2);
    painter.scale(side / 200.0, side / 200.0);

    if (style == Bars || style == Dots) {
        painter.setPen(Qt::NoPen);
        painter.rotate(currentAngle);
        // The head has the colour's own alpha; the bars clockwise after it start faint (1/12) and
        // grow towards it (11/12), so the tail trails behind the head as the angle grows.
        QColor c = color;
        for (int k = 1; k <= 12; ++k) {
            painter.setBrush(c);
            if (style == Bars)
                painter.drawRect(QRectF(-8, -100, 16, 35));
            else
                painter.drawEllipse(QRectF(-10, -100, 30, 30));
            painter.rotate(30);
            c = color;
            c.setAlphaF(k * 30 / 360.0);
        }
    } else if (style == Arc) {
        QConicalGradient gradient(0, 0, -currentAngle);
        QColor transparent = color;
        transparent.setAlpha(0);
        QColor opaque = color;
        opaque.setAlpha(255);
        gradient.setColorAt(0.0, color);
        gradient.setColorAt(0.8, transparent);
        gradient.setColorAt(1.0, opaque);
        painter.setPen(QPen(QBrush(gradient), 30));
        painter.drawArc(QRectF(-85, -85, 170, 170), 0, 5760);
    }
    return pixmap;
}
