#include "widgets/NumericEditWidget.h"

#include "widgets/NumericEditButton.h"
#include "widgets/NumericEditSpinBox.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

NumericEditWidget::NumericEditWidget(QWidget* parent) : QWidget(parent)
{
    layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    box = new NumericEditSpinBox(this);
    arrow = new NumericEditButton(this);
    arrow->setSpinBox(box);
    layout->addWidget(box);
    layout->addWidget(arrow);
    setFocusPolicy(Qt::WheelFocus);
    setFocusProxy(box);
    setSizePolicy(box->sizePolicy());
    connect(box, &QDoubleSpinBox::valueChanged, this, &NumericEditWidget::valueChanged);
}

void NumericEditWidget::setup(int unit, int decimals, int sliderMode, double min, double max,
                              double value, double step)
{
    box->configure(arrow, unit, decimals, sliderMode, min, max, value, step);
}

void NumericEditWidget::setupInt(int min, int max, int value, int unit)
{
    box->configure(arrow, unit, 0, 0, min, max, value, 1.0);
}

void NumericEditWidget::setValue(double value)
{
    const QSignalBlocker block(this);
    box->setValueSilently(value);
}

double NumericEditWidget::value() const
{
    return box->value();
}
