#pragma once
// CustomTabWidget: the tab widget of the Generate Sound window.
//
// Threads: GUI thread only.
#include <QTabWidget>

class CustomTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
};
