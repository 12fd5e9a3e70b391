#include "widgets/LevelMeterSlider.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

AppEngine* liveEngine()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine && engine->hasImplementation() ? engine : nullptr;
}

// Position of a linear amplitude on the 60 dB meter: 0 at -60 dB and below, 1 at full scale,
// above 1 past it.
double meterFraction(float amplitude)
{
    return std::max(20.0 * std::log10(static_cast<double>(amplitude)) + 60.0, 0.0) / 60.0;
}

} // namespace

LevelMeterSlider::LevelMeterSlider(QWidget* parent)
    : HVSlider(parent)
{
    if (AppEngine* engine = AppEngine::getRegistered())
        engine->addLevelMeterListener(this);
    repaintClock.start();
    setAccessibleDescription(QStringLiteral("input: off"));
    // The first reading happens after the owner has finished building the widget.
    QTimer::singleShot(0, this, &LevelMeterSlider::updateFromInputVolume);
}

LevelMeterSlider::~LevelMeterSlider()
{
    if (AppEngine* engine = AppEngine::getRegistered())
        engine->removeLevelMeterListener(this);
}

void LevelMeterSlider::updateFromInputVolume()
{
    AppEngine* engine = liveEngine();
    PortMixerVolumeControl* control = engine ? engine->getInputVolumeControl() : nullptr;
    volumeControl = control && control->isAvailable();
    const bool wasBlocked = blockSignals(true);
    if (volumeControl) {
        setRange(0, 100);
        setValue(control->getVolume());
    } else {
        setValue(0);
    }
    update();
    blockSignals(wasBlocked);
}

void LevelMeterSlider::updateToolTip()
{
    AppEngine* engine = liveEngine();
    const QString device = engine ? engine->getDeviceOptionsManager().getSelectedInputDeviceName() : QString();
    const double percent = maximum() != 0 ? static_cast<double>(value()) / maximum() * 100.0 : 0.0;
    // The device name goes in last so that a '%' in it is shown as it stands.
    QString text = tr("Input Volume for '%1': %.0f%%");
    text.replace(QStringLiteral("%.0f"), QString::number(percent, 'f', 0));
    text.replace(QStringLiteral("%%"), QStringLiteral("%"));
    text = text.arg(device);
    setToolTipText(text);
    setToolTip(text);
}

void LevelMeterSlider::inputLevelChanged(int64_t timeStamp, float newLevel, float newPeak)
{
    if (QThread::currentThread() != thread()) {
        // Audio and engine threads never touch the widget: the call runs again on its thread.
        // A widget destroyed before delivery drops the call with its pending events.
        QMetaObject::invokeMethod(
            this, [this, timeStamp, newLevel, newPeak] { inputLevelChanged(timeStamp, newLevel, newPeak); },
            Qt::QueuedConnection);
        return;
    }
    setLive(timeStamp >= 0);
    if (timeStamp < 0) {
        level = 0.0f;
        peak = 0.0f;
        lastRepaintTime = 0;
        update();
        return;
    }
    level = newLevel;
    peak = newPeak;
    AppEngine* engine = liveEngine();
    const int rate = std::max(engine ? engine->getOptionsConst().levelMeterUpdateFreq : 10, 1);
    if (timeStamp == 0)
        timeStamp = repaintClock.nsecsElapsed();
    const double elapsed = static_cast<double>(timeStamp - lastRepaintTime) * 1e-9;
    if (elapsed < 0.0) {
        lastRepaintTime = 0;
        return;
    }
    if (elapsed < 1.0 / rate)
        return;
    lastRepaintTime = timeStamp;
    update();
}

void LevelMeterSlider::setLive(bool delivering)
{
    if (delivering == live)
        return;
    live = delivering;
    setAccessibleDescription(delivering ? QStringLiteral("input: live") : QStringLiteral("input: off"));
}

void LevelMeterSlider::paintMeter(QPainter& painter, int a)
{
    const bool light = palette().color(QPalette::Window).lightness() > 127;
    const QColor band = light ? lightBandColor : QColor(70, 70, 70);
    const QColor outline = light ? lightOutlineColor : QColor(110, 110, 110);
    const QPen pen(outline, outlineWidth);
    painter.setRenderHint(QPainter::Antialiasing, true);

    QPainterPath track;
    track.addRoundedRect(QRectF(0.5, (height() - a) / 2, width() - 1, a - 2), 4, 4, Qt::AbsoluteSize);
    painter.fillPath(track, palette().color(QPalette::Base));

    const int h = static_cast<int>(std::round(a * 7.0 / 11.0));
    const int bandTop = (height() - h) / 2 - 1;
    painter.fillRect(QRect(0, bandTop, width(), h), band);
    painter.strokePath(track, pen);

    const int length = width() - 2 * outlineWidth;
    QLinearGradient gradient(0, 0, length, 0);
    gradient.setColorAt(0.0, gradientStartColor);
    gradient.setColorAt(0.8, QColor(42, 242, 42));
    gradient.setColorAt(0.9, Qt::yellow);
    gradient.setColorAt(1.0, Qt::red);
    const QBrush brush(gradient);

    const double barWidth = meterFraction(level) * length + outlineWidth;
    painter.fillRect(QRectF(outlineWidth, bandTop, barWidth, h), brush);
    if (peak > level) {
        const int x = static_cast<int>(std::round(meterFraction(peak) * length + outlineWidth)) - 3;
        painter.fillRect(QRect(x, bandTop, 3, h), brush);
    }
}

void LevelMeterSlider::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    paintMeter(painter, height() - 3);
    if (!volumeControl)
        return;
    // Only the handle: the meter is the groove, and there are no tick marks.
    option.subControls = QStyle::SC_SliderHandle;
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_SliderHandle;
        option.state |= QStyle::State_Sunken;
    }
    if (handleHovered)
        option.activeSubControls = QStyle::SC_SliderHandle;
    painter.setRenderHint(QPainter::Antialiasing, false);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

bool LevelMeterSlider::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::HoverEnter || type == QEvent::HoverLeave || type == QEvent::HoverMove) {
        const bool over = handleRect().contains(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (over != handleHovered) {
            handleHovered = over;
            update();
        }
    }
    return HVSlider::event(event);
}

void LevelMeterSlider::mousePressEvent(QMouseEvent* event)
{
    if (!volumeControl && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}

void LevelMeterSlider::wheelEvent(QWheelEvent* event)
{
    if (volumeControl)
        QAbstractSlider::wheelEvent(event);
    else
        event->ignore();
}

void LevelMeterSlider::keyPressEvent(QKeyEvent* event)
{
    if (volumeControl)
        QAbstractSlider::keyPressEvent(event);
    else
        event->ignore();
}

void LevelMeterSlider::contextMenuEvent(QContextMenuEvent* event)
{
    if (!menuEnabled) {
        event->ignore();
        return;
    }
    AppEngine* engine = liveEngine();
    if (engine == nullptr) {
        event->accept();
        return;
    }
    QMenu* menu = new QMenu(this);
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow()) {
        if (QLabel* title = window->addContextMenuTitle(menu))
            title->setText(tr("Input Device") + QStringLiteral("<hr>"));
    }
    DeviceOptionsManager& devices = engine->getDeviceOptionsManager();
    devices.enumerateDevices(false);
    const int selected = devices.getSelectedInputIndex();
    const int count = static_cast<int>(devices.inputDevices.size());
    QList<QAction*> deviceActions;
    for (int i = 0; i < count; ++i) {
        QAction* action = menu->addAction(devices.inputDevices[static_cast<size_t>(i)]->name);
        action->setCheckable(true);
        action->setChecked(i == selected);
        deviceActions.append(action);
    }
    menu->addSeparator();
    QAction* restart = menu->addAction(tr("Restart Level Meter"));
    QAction* chosen = menu->exec(event->globalPos());
    if (chosen != nullptr && chosen == restart) {
        engine->getOptions().enableLevelMeter = true;
        engine->applyRecordingSettings();
    } else if (chosen != nullptr) {
        const int i = static_cast<int>(deviceActions.indexOf(chosen));
        if (i >= 0 && i < count && i != selected)
            engine->changeInputDevice(i);
    }
    delete menu;
    event->accept();
}
