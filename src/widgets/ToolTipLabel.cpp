#include "widgets/ToolTipLabel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>
#include <QWidget>
#include <qpa/qplatformcursor.h>
#include <qpa/qplatformscreen.h>

ToolTipLabel::ToolTipLabel(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    ensurePolished();
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
}

void ToolTipLabel::setTipText(const QString& text)
{
    setWordWrap(Qt::mightBeRichText(text));
    setText(text);
    QSize extra(1, 0);
    // Fonts with this metric clip their descenders by one pixel otherwise.
    const QFontMetrics metrics(font());
    if (metrics.descent() == 2 && metrics.ascent() >= 11)
        extra.setHeight(1);
    resize(sizeHint() + extra);
}

QRect screenGeometryAt(const QPoint& pos)
{
    QScreen* screen = QGuiApplication::screenAt(pos);
    if (screen == nullptr) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        screen = screens.isEmpty() ? nullptr : screens.first();
    }
    return screen ? screen->availableGeometry() : QRect();
}

void ToolTipLabel::placeAt(const QPoint& globalPos)
{
    const QRect screen = screenGeometryAt(globalPos);
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    QPoint p = globalPos;
    if (p.x() + width() > right)
        p.rx() -= 4 + width();
    if (p.y() + height() > bottom)
        p.ry() -= 24 + height();
    if (p.y() < screen.y())
        p.setY(screen.y());
    if (p.x() + width() > right)
        p.setX(right - width());
    if (p.x() < screen.x())
        p.setX(screen.x());
    if (p.y() + height() > bottom)
        p.setY(bottom - height());
    move(p);
}

QPoint ToolTipLabel::besidePointer(const QPoint& globalPos, const QSize& labelSize, const QRect& screen,
                                   const QSize& cursorSize)
{
    QPoint offset(2, cursorSize.height());
    if (cursorSize.height() > 2 * labelSize.height())
        offset = QPoint(cursorSize.width() / 2, 0);
    QPoint p = globalPos + offset;
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    if (p.x() + labelSize.width() > right)
        p.rx() -= 4 + labelSize.width();
    if (p.y() + labelSize.height() > bottom)
        p.ry() -= 24 + labelSize.height();
    if (p.y() < screen.y())
        p.setY(screen.y());
    if (p.x() + labelSize.width() > right)
        p.setX(right - labelSize.width());
    if (p.x() < screen.x())
        p.setX(screen.x());
    if (p.y() + labelSize.height() > bottom)
        p.setY(bottom - labelSize.height());
    return p;
}

void ToolTipLabel::placeBesidePointer(const QPoint& globalPos, const QWidget* near)
{
    QScreen* screen = near ? near->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        move(globalPos);
        return;
    }
    for (QScreen* sibling : screen->virtualSiblings()) {
        if (sibling->geometry().contains(globalPos)) {
            screen = sibling;
            break;
        }
    }
    QSize cursor(16, 16);
    if (QPlatformScreen* platformScreen = screen->handle()) {
        if (QPlatformCursor* platformCursor = platformScreen->cursor()) {
            const QSize device = platformCursor->size();
            const qreal ratio = screen->devicePixelRatio();
            if (device.isValid() && ratio > 0.0)
                cursor = QSize(qRound(device.width() / ratio), qRound(device.height() / ratio));
        }
    }
    move(besidePointer(globalPos, size(), screen->geometry(), cursor));
}

void ToolTipLabel::paintEvent(QPaintEvent* event)
{
    {
        QStylePainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QStyleOptionFrame option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    }
    QLabel::paintEvent(event);
}

void ToolTipLabel::resizeEvent(QResizeEvent* event)
{
    QStyleHintReturnMask mask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask))
        setMask(mask.region);
    QLabel::resizeEvent(event);
}
