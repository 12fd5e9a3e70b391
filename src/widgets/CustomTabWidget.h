#pragma once
// CustomTabWidget: the tab widget of the Generate Sound window, with a CustomTabBar (its fourth
// tab at most 40 pixels wide).
//
// Threads: GUI thread only.
#include "widgets/CustomTabBar.h"

#include <QTabWidget>

class CustomTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit CustomTabWidget(QWidget* parent = nullptr);

private:
    // Made without parent and handed to QTabWidget::setTabBar, which takes it as its child.
    CustomTabBar* m_tabBar;
};
