#include "widgets/IconComboBox.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

IconComboBox::IconComboBox(QWidget* parent) : QComboBox(parent) {}

QSize IconComboBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    hint.setHeight(std::max(hint.height(), iconSize().height() + 12));
    return hint;
}

QSize IconComboBox::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    hint.setHeight(std::max(hint.height(), iconSize().height() + 12));
    return hint;
}

void IconComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ThemeChange: m_buttonColorKnown = false; break;
    default: break;
    }
}

QColor IconComboBox::sampleButtonColor() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 60, 24);
    option.editable = false;
    option.frame = true;
    option.state |= QStyle::State_Enabled;
    const double dpr = devicePixelRatioF();
    QPixmap pixmap(int(std::lround(60 * dpr)), int(std::lround(24 * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, nullptr);
    }
    const QImage image = pixmap.toImage();
    const QPoint at(int(10 * dpr), int(12 * dpr));
    if (image.rect().contains(at)) {
        const QColor sampled = image.pixelColor(at);
        if (sampled.alpha() != 0)
            return sampled;
    }
    return palette().color(QPalette::Button);
}

void IconComboBox::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_buttonColorKnown) {
        m_buttonColor = sampleButtonColor();
        m_buttonColorKnown = true;
    }
    const int w = width();
    const int h = height();

    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    painter.fillPath(frame, isEnabled() ? m_buttonColor : palette().color(QPalette::Window));
    painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : m_buttonColor.darker(125), 1));
    painter.drawPath(frame);

    QStyleOption arrow;
    arrow.palette = palette();
    if (isEnabled())
        arrow.state |= QStyle::State_Enabled;
    const int cx = (2 * (w - 1) - 21) / 2;
    const int cy = (h - 1) / 2;
    arrow.rect = QRect(QPoint(cx - 4, cy - 4), QPoint(cx + 5, cy + 5));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);

    int start = 8;
    const QIcon icon = currentIndex() >= 0 ? itemIcon(currentIndex()) : QIcon();
    if (!icon.isNull() && iconSize().height() >= 1) {
        const int ih = std::min(h - 8, iconSize().height());
        const int iw = ih * iconSize().width() / iconSize().height();
        const QRect iconRect(8, (h - ih) / 2, iw, ih);
        icon.paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        start = textStart(iw, true);
    }

    const QString text = currentText();
    if (text.isEmpty() || (w - 1) - start - 21 <= 8)
        return;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, (w - 1) - start - 29);
    painter.drawText(QRect(QPoint(start, 0), QPoint(w - 31, h - 1)), Qt::AlignLeft | Qt::AlignVCenter, elided);
}
