#include "widgets/FughettaLabel.h"

#include <QFontMetrics>
#include <QPainter>

FughettaLabel::FughettaLabel(QWidget* parent) : QLabel(nullptr)
{
    (void)parent;
    setFixedSize(24, 24);
}

void FughettaLabel::paintEvent(QPaintEvent* event)
{
    (void)event;
    QFont font(QStringLiteral("Fughetta"));
    // 24 x 4/3 = 32 at 72 points per inch, that is 32 pixels: given as points on a 96-dpi desktop
    // the signs would grow by a third and no longer fit the label.
    font.setPixelSize(24 * 4 / 3);
    const int textWidth = QFontMetrics(font).boundingRect(text()).width();
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint((width() - textWidth) / 2, height() / 2), text());
}
