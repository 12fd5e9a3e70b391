#include "widgets/QtAdjustedRadioButton.h"

#include <QPainter>
#include <QStyleOptionButton>

QtAdjustedRadioButton::QtAdjustedRadioButton(QWidget* parent) : QRadioButton(parent) {}

void QtAdjustedRadioButton::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect.translate(1, 0);
    style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
}
