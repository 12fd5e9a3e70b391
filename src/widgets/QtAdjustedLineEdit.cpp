#include "widgets/QtAdjustedLineEdit.h"

#include <QPainter>

QtAdjustedLineEdit::QtAdjustedLineEdit(QWidget* parent) : QLineEdit(parent) {}

void QtAdjustedLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (devicePixelRatioF() != 2.0)
        return;
    QPainter painter(this);
    painter.setBrush(Qt::transparent);
    const double w = width();
    const double h = height();
    painter.setPen(QPen(QColor(177, 177, 177), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(QRectF(0, 0, w - 0.5, h - 0.5));
    painter.setPen(QPen(QColor(240, 240, 240), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(QRectF(0.5, 0.5, w - 1.5, h - 1.5));
}
