#include "widgets/LevelMeterSliderAccessible.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "rhi/PaneFacts.h"
#include "widgets/LevelMeterSlider.h"

#include <QCoreApplication>
#include <QStyleOptionSlider>

#include <cmath>

namespace {

/// The handle's centre, from the widget's left edge, with the slider at `position`.
double handleCentreAt(const LevelMeterSlider& slider, int position)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = position;
    option.sliderValue = position;
    option.subControls = QStyle::SC_SliderHandle;
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    return (handle.left() + handle.right() + 1) / 2.0;
}

/// The recording devices of the running engine's last listing; none without an engine.
int listedInputDevices()
{
    AppEngine* engine = AppEngine::getRunning();
    return engine != nullptr ? int(engine->getDeviceOptionsManager().inputDevices.size()) : 0;
}

} // namespace

LevelMeterSliderAccessible::LevelMeterSliderAccessible(LevelMeterSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{
}

QAccessibleInterface* LevelMeterSliderAccessible::factory(const QString& className, QObject* object)
{
    if (className != QLatin1String("LevelMeterSlider"))
        return nullptr;
    auto* slider = qobject_cast<LevelMeterSlider*>(object);
    return slider != nullptr ? new LevelMeterSliderAccessible(slider) : nullptr;
}

void LevelMeterSliderAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&LevelMeterSliderAccessible::factory);
        return true;
    }();
    (void)installed;
}

LevelMeterSlider* LevelMeterSliderAccessible::slider() const
{
    return qobject_cast<LevelMeterSlider*>(object());
}

QString LevelMeterSliderAccessible::facts(const LevelMeterSlider& slider)
{
    PaneFacts facts;
    facts.add(QStringLiteral("input"), slider.isListening() ? QStringLiteral("listening") : QStringLiteral("stopped"));
    facts.add(QStringLiteral("input devices"), QString::number(listedInputDevices()));
    const double bar = slider.paintedBar();
    if (bar > 0.0)
        facts.addNumber(QStringLiteral("level"), bar * 60.0 - 60.0, 1, QStringLiteral("dB"));
    else
        facts.add(QStringLiteral("level"), QStringLiteral("none"));
    facts.addNumber(QStringLiteral("bar"), bar, 3);
    facts.add(QStringLiteral("volume control"), slider.hasVolumeControl() ? QStringLiteral("yes") : QStringLiteral("no"));
    if (!slider.hasVolumeControl())
        return facts.text();
    facts.addNumber(QStringLiteral("volume"), slider.value(), 0, QStringLiteral("%"));
    const QRect handle = slider.handleRect();
    facts.addNumber(QStringLiteral("handle"), (handle.left() + handle.right() + 1) / 2.0, 1, QStringLiteral("px"));
    facts.add(QStringLiteral("handle travel"),
              QString::number(handleCentreAt(slider, slider.minimum()), 'f', 1) + QStringLiteral(" to ") +
                  QString::number(handleCentreAt(slider, slider.maximum()), 'f', 1) + QStringLiteral(" px"));
    facts.add(QStringLiteral("handle down"), slider.isSliderDown() ? QStringLiteral("yes") : QStringLiteral("no"));
    return facts.text();
}

QString LevelMeterSliderAccessible::text(QAccessible::Text t) const
{
    const LevelMeterSlider* s = slider();
    if (s == nullptr)
        return QString();
    if (t == QAccessible::Name && s->accessibleName().isEmpty())
        return QCoreApplication::translate("LevelMeterSlider", "Input level");
    if (t == QAccessible::Description && s->accessibleDescription().isEmpty())
        return facts(*s);
    return QAccessibleWidget::text(t);
}

void* LevelMeterSliderAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant LevelMeterSliderAccessible::currentValue() const
{
    const LevelMeterSlider* s = slider();
    return s != nullptr ? QVariant(s->value()) : QVariant();
}

void LevelMeterSliderAccessible::setCurrentValue(const QVariant& value)
{
    if (LevelMeterSlider* s = slider(); s != nullptr && s->hasVolumeControl())
        s->setValue(value.toInt());
}

QVariant LevelMeterSliderAccessible::maximumValue() const
{
    const LevelMeterSlider* s = slider();
    return s != nullptr ? QVariant(s->maximum()) : QVariant();
}

QVariant LevelMeterSliderAccessible::minimumValue() const
{
    const LevelMeterSlider* s = slider();
    return s != nullptr ? QVariant(s->minimum()) : QVariant();
}

QVariant LevelMeterSliderAccessible::minimumStepSize() const
{
    return QVariant(1);
}
