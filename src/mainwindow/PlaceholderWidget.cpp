#include "mainwindow/PlaceholderWidget.h"

PlaceholderWidget::~PlaceholderWidget()
{
    controlled.clear();
}

void PlaceholderWidget::resizeEvent(QResizeEvent*)
{
    if (controlled)
        controlled->setFixedWidth(width());
}
