#include "widgets/QtAdjustedDoubleSpinBox.h"

#include "widgets/AdjustedPainting.h"

#include <QStyleOptionSpinBox>

QtAdjustedDoubleSpinBox::QtAdjustedDoubleSpinBox(QWidget* parent) : LenientDoubleSpinBox(parent) {}

QtAdjustedDoubleSpinBox::~QtAdjustedDoubleSpinBox() = default;

void QtAdjustedDoubleSpinBox::paintEvent(QPaintEvent* event)
{
    (void)event;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    AdjustedPainting::paintSpinBox(this, option, m_pixmap);
}
