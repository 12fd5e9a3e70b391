#include "widgets/ThemedIconEngineBase.h"

#include "widgets/ColorSchemeSetting.h"

#include <QPainter>

const QIcon& ThemedIconEngineBase::resolve()
{
    const bool d = isDarkColorScheme();
    if (!resolved || dark != d) {
        icon = build(d);
        dark = d;
        resolved = true;
    }
    return icon;
}

void ThemedIconEngineBase::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                 QIcon::State state)
{
    resolve().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize ThemedIconEngineBase::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return resolve().actualSize(size, mode, state);
}

QPixmap ThemedIconEngineBase::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return resolve().pixmap(size, mode, state);
}

QPixmap ThemedIconEngineBase::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                           qreal scale)
{
    return resolve().pixmap(size, scale, mode, state);
}
