#include "widgets/BackgroundWidget.h"

#include <QPalette>

BackgroundWidget::BackgroundWidget(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
    QPalette white = palette();
    white.setColor(QPalette::All, QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

void BackgroundWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    hasBeenShown = true;
}
