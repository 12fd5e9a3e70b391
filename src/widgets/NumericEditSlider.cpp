#include "widgets/NumericEditSlider.h"

#include <QStyle>
#include <QStyleOptionSlider>

NumericEditSlider::NumericEditSlider(QWidget* parent) : QSlider(parent)
{
    setOrientation(Qt::Horizontal);
    setFixedSize(200, handleRect().height());
}

QRect NumericEditSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void NumericEditSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
}
