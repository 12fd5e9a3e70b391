#include "widgets/CustomTabBar.h"

QSize CustomTabBar::tabSizeHint(int index) const
{
    QSize hint = QTabBar::tabSizeHint(index);
    if (index == 3 && hint.width() >= 40)
        hint.setWidth(40);
    return hint;
}
