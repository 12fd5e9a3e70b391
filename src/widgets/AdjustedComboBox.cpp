#include "widgets/AdjustedComboBox.h"

#include "widgets/AdjustedPainting.h"

#include <QPainter>
#include <QStyleOptionComboBox>

AdjustedComboBox::AdjustedComboBox(QWidget* parent) : FontStyleComboBox(parent) {}

AdjustedComboBox::~AdjustedComboBox() = default;

QRectF AdjustedComboBox::targetRect(double devicePixelRatio, QSize size)
{
    if (devicePixelRatio == 2.0)
        return AdjustedPainting::adjustedTargetRect(size, QPointF(-0.5, -0.5), QPointF(0.5, 0.5));
    return AdjustedPainting::adjustedTargetRect(size, QPointF(-1, 0), QPointF(0, 0));
}

void AdjustedComboBox::paintEvent(QPaintEvent* event)
{
    const double ratio = devicePixelRatioF();
    if (int(ratio) == 1) {
        FontStyleComboBox::paintEvent(event);
        return;
    }
    const QRectF target = targetRect(ratio, size());
    AdjustedPainting::preparePaintPixmap(m_pixmap, AdjustedPainting::integerScale(ratio), target);
    {
        QPainter p(m_pixmap.get());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, int(target.width()), int(target.height()));
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, this);
        style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &p, this);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, *m_pixmap, QRectF(m_pixmap->rect()));
}
