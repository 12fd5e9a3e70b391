#include "widgets/QtAdjustedSpinBox.h"

#include "widgets/AdjustedPainting.h"

#include <QStyleOptionSpinBox>

QtAdjustedSpinBox::QtAdjustedSpinBox(QWidget* parent) : QSpinBox(parent) {}

QtAdjustedSpinBox::~QtAdjustedSpinBox() = default;

void QtAdjustedSpinBox::paintEvent(QPaintEvent* event)
{
    (void)event;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    AdjustedPainting::paintSpinBox(this, option, m_pixmap);
}
