#include "widgets/ThemedIconWidget.h"

#include "widgets/ColorSchemeSetting.h"

#include <QPainter>

ThemedIconWidget::ThemedIconWidget(const QIcon& icon, const QSize& hint, QWidget* parent)
    : QWidget(parent), icon(icon), hint(hint)
{
}

void ThemedIconWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    icon.paint(&painter, QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
               QIcon::Normal, QIcon::Off);
}

ThemedIconWidget* createThemedIconWidget(const QIcon& icon, const QSize& size, QWidget* parent)
{
    ensureColorSchemeConnection();
    return new ThemedIconWidget(icon, icon.actualSize(size, QIcon::Normal, QIcon::Off), parent);
}
