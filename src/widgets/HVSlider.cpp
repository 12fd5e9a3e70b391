#include "widgets/HVSlider.h"

#include <QContextMenuEvent>
#include <QStyleOptionSlider>
#include <QTimer>

#include <cmath>

HVSlider::HVSlider(QWidget* parent)
    : QSlider(parent)
    , label(this)
{
    connect(this, &QSlider::sliderPressed, this, [this] {
        if (!labelEnabled)
            return;
        emit updateLabel();
        label.show();
        // The label's size is only final once it is shown.
        QTimer::singleShot(0, this, &HVSlider::positionLabel);
    });
    connect(this, &QSlider::sliderMoved, this, [this] {
        if (labelEnabled)
            positionLabel();
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (labelEnabled)
            label.close();
    });
    connect(this, &QSlider::valueChanged, this, [this] {
        if (labelEnabled)
            emit updateLabel();
    });
}

void HVSlider::setToolTipText(const QString& text)
{
    if (labelEnabled)
        label.setTipText(text);
}

void HVSlider::setLabelEnabled(bool enabled)
{
    labelEnabled = enabled;
    if (!enabled && label.isVisible())
        label.close();
}

QRect HVSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void HVSlider::positionLabel()
{
    if (!labelEnabled)
        return;
    const QRect handle = handleRect();
    const QPoint local((handle.left() + handle.right()) / 2 - label.width() / 2, -height());
    label.placeAt(mapToGlobal(local));
}

float HVSlider::getRelativeValue() const
{
    return static_cast<float>(value()) / static_cast<float>(maximum() - minimum());
}

void HVSlider::setRelativeValue(float r)
{
    const float v = static_cast<float>(maximum() - minimum()) * r + static_cast<float>(minimum());
    setValue(static_cast<int>(std::round(v)));
}

bool HVSlider::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return QSlider::event(event);
}

void HVSlider::contextMenuEvent(QContextMenuEvent* event)
{
    (void)event;
}
