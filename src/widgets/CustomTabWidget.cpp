#include "widgets/CustomTabWidget.h"

CustomTabWidget::CustomTabWidget(QWidget* parent) : QTabWidget(parent), m_tabBar(new CustomTabBar)
{
    setTabBar(m_tabBar);
}
