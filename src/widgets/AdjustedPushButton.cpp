#include "widgets/AdjustedPushButton.h"

#include "widgets/AdjustedPainting.h"

#include <QPainter>
#include <QStyleOptionButton>

AdjustedPushButton::AdjustedPushButton(QWidget* parent) : QPushButton(parent) {}

AdjustedPushButton::~AdjustedPushButton() = default;

QRectF AdjustedPushButton::targetRect(double devicePixelRatio, QSize size)
{
    if (devicePixelRatio == 2.0)
        return AdjustedPainting::adjustedTargetRect(size, QPointF(0, 1), QPointF(0, -1));
    return AdjustedPainting::adjustedTargetRect(size, QPointF(0, 0), QPointF(0, 0));
}

void AdjustedPushButton::paintEvent(QPaintEvent* event)
{
    const double ratio = devicePixelRatioF();
    if (int(ratio) == 1) {
        QPushButton::paintEvent(event);
        return;
    }
    const QRectF target = targetRect(ratio, size());
    AdjustedPainting::preparePaintPixmap(m_pixmap, AdjustedPainting::integerScale(ratio), target);
    {
        QPainter p(m_pixmap.get());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, int(target.width()), int(target.height()));
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
        option.rect.translate(0, -1);
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &p, this);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, *m_pixmap, QRectF(m_pixmap->rect()));
}
