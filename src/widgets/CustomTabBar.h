#pragma once
// CustomTabBar: the tab bar of CustomTabWidget; its fourth tab (index 3) is never wider than 40
// pixels, the others keep their natural widths.
//
// Threads: GUI thread only.
#include <QTabBar>

class CustomTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override;
};
