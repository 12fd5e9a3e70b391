#include "widgets/AdjustedPainting.h"

#include <algorithm>

namespace AdjustedPainting {

QRectF adjustedTargetRect(QSize size, QPointF a, QPointF b)
{
    return QRectF(-a.x(), -a.y(), size.width() + a.x() + b.x(), size.height() + a.y() + b.y());
}

void preparePaintPixmap(std::unique_ptr<QPixmap>& cached, int scale, const QRectF& target)
{
    const QSize required(int(scale * target.width()), int(scale * target.height()));
    if (!cached || cached->size() != required || cached->devicePixelRatio() != scale) {
        cached = std::make_unique<QPixmap>(required);
        cached->setDevicePixelRatio(scale);
    }
    cached->fill(Qt::transparent);
}

int integerScale(double devicePixelRatio)
{
    return std::max(1, int(devicePixelRatio));
}

} // namespace AdjustedPainting

#include <QAbstractSpinBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace AdjustedPainting {

QRectF spinBoxTargetRect(double devicePixelRatio, QSize size)
{
    if (devicePixelRatio == 2.0)
        return adjustedTargetRect(size, QPointF(1.5, 0), QPointF(1.5, 0));
    return adjustedTargetRect(size, QPointF(1, 0), QPointF(1, 0));
}

void paintSpinBox(QAbstractSpinBox* box, QStyleOptionSpinBox option, std::unique_ptr<QPixmap>& cached)
{
    const double ratio = box->devicePixelRatioF();
    const QRectF target = spinBoxTargetRect(ratio, box->size());
    preparePaintPixmap(cached, integerScale(ratio), target);
    {
        QPainter p(cached.get());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        option.rect = QRect(0, 0, int(target.width()), int(target.height()));
        const QColor base = box->palette().color(QPalette::Base);
        const QRect field = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField)
                                .adjusted(-1, -1, 1, 1);
        p.setPen(base);
        p.setBrush(base);
        p.drawRect(field);
        box->style()->drawComplexControl(QStyle::CC_SpinBox, &option, &p, box);
    }
    QPainter painter(box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, *cached, QRectF(cached->rect()));
}

} // namespace AdjustedPainting
