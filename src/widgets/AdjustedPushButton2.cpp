#include "widgets/AdjustedPushButton2.h"

#include "widgets/AdjustedPainting.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QTextOption>

AdjustedPushButton2::AdjustedPushButton2(QWidget* parent) : QPushButton(parent) {}

AdjustedPushButton2::~AdjustedPushButton2() = default;

QRectF AdjustedPushButton2::targetRect(double devicePixelRatio, QSize size)
{
    if (devicePixelRatio == 2.0)
        return AdjustedPainting::adjustedTargetRect(size, QPointF(0, 0.5), QPointF(0, -0.5));
    return AdjustedPainting::adjustedTargetRect(size, QPointF(0, 0), QPointF(0, 0));
}

void AdjustedPushButton2::paintEvent(QPaintEvent* event)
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
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, *m_pixmap, QRectF(m_pixmap->rect()));
    painter.setPen(palette().color(QPalette::Text));
    // The default text option wraps words, so a long text breaks into lines inside the inset.
    painter.drawText(target.adjusted(7, 7, -7, -7), text(), QTextOption());
}
