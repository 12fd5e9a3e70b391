#include "widgets/NumericEditButton.h"

#include "widgets/NumericEditSlider.h"
#include "widgets/NumericEditSpinBox.h"

#include "Engine/settings/LinLogConverter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <cmath>

NumericEditButton::NumericEditButton(QWidget* parent)
    : ArrowButton(parent), converter(std::make_unique<LinLogConverter>(0.01))
{
    slider = new NumericEditSlider(this);
    slider->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    slider->setStyleSheet(QStringLiteral("background-color: palette(window); border-style: solid; border-width: 1px;"
                                         "border-color: palette(dark);border-radius: 3px;"));
    connect(slider, &QSlider::valueChanged, this, &NumericEditButton::onSliderValueChanged);
    converter->setScaleMode(LinLogConverter::logarithmicMode, false);
}

NumericEditButton::~NumericEditButton()
{
    delete slider;
    slider = nullptr;
}

double NumericEditButton::logPosition(double steps) const
{
    if (steps <= 0)
        return 0;
    const double lo = converter->getWorkingMin();
    const double hi = converter->getWorkingMax();
    return logPositions * std::log2(steps / lo) / std::log2(hi / lo);
}

double NumericEditButton::logValue(int position) const
{
    const double lo = converter->getWorkingMin();
    const double hi = converter->getWorkingMax();
    return lo * std::pow(hi / lo, position / double(logPositions));
}

double NumericEditButton::roundToTwoDigits(double v)
{
    if (!(v > 0) || !std::isfinite(v))
        return v;
    const double unit = std::pow(10.0, std::floor(std::log10(v))) / 10.0;
    return std::round(v / unit) * unit;
}

void NumericEditButton::setSliderPosition(double steps)
{
    const double p = mode == logarithmicMode ? logPosition(steps) : steps;
    lastPos = int(std::round(p));
    const QSignalBlocker block(slider);
    slider->setValue(lastPos);
}

void NumericEditButton::setSliderRange(double minSteps, double maxSteps)
{
    if (mode == logarithmicMode) {
        converter->setRange(false, minSteps, maxSteps);
        converter->setNumPixels(logPositions);
        slider->setRange(1, logPositions);
    } else {
        slider->setRange(int(minSteps), int(maxSteps));
    }
}

bool NumericEditButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || !isEnabled())
        return QToolButton::eventFilter(watched, event);
    if (trackHover(event))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        popUpSlider(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        pointerX = mouse->globalPosition().toPoint().x();
        forwardToSlider(QEvent::MouseMove, mouse->globalPosition(), Qt::LeftButton);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        forwardToSlider(QEvent::MouseButtonRelease, mouse->globalPosition(), Qt::NoButton);
        slider->hide();
        setDown(false);
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    default:
        return false;
    }
}

void NumericEditButton::forwardToSlider(QEvent::Type type, const QPointF& globalPointer,
                                        Qt::MouseButtons buttons)
{
    const QPointF local = slider->mapFromGlobal(globalPointer);
    QCoreApplication::postEvent(slider, new QMouseEvent(type, local, globalPointer, Qt::LeftButton,
                                                        buttons, Qt::NoModifier));
}

void NumericEditButton::popUpSlider(const QPoint& globalPointer)
{
    if (spinBox) {
        const QSignalBlocker block(spinBox);
        setSliderPosition(spinBox->value() / spinBox->singleStep());
    } else {
        const QSignalBlocker block(slider);
        slider->setValue(lastPos);
    }
    const QRect handle = slider->handleRect();
    const QPoint buttonTop = mapToGlobal(QPoint(0, 0));
    slider->move(globalPointer.x() - (handle.left() + handle.right()) / 2, buttonTop.y() + height());
    slider->show();
    slider->raise();
    setDown(true);
    dragActive = false;
    noMotionYet = false;
    // The slider starts dragging its handle as if it had been pressed there itself.
    const QPointF centre = slider->handleRect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, slider->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &press);
    pressX = globalPointer.x();
    pointerX = pressX;
    dragActive = true;
    noMotionYet = true;
}

void NumericEditButton::onSliderValueChanged(int position)
{
    if (!slider->isVisible() || !dragActive)
        return;
    // The synthetic press may move the handle a little; only a horizontal pointer move counts.
    if (noMotionYet && pointerX == pressX)
        return;
    noMotionYet = false;
    dragActive = true;
    lastPos = position;
    double result = position;
    if (mode == logarithmicMode) {
        const double step = spinBox ? spinBox->singleStep() : 1.0;
        if (position == slider->minimum() && spinBox)
            result = spinBox->minimum() / step;
        else if (position == slider->maximum() && spinBox)
            result = spinBox->maximum() / step;
        else
            result = roundToTwoDigits(logValue(position));
    }
    emit valueChanged(result);
}
