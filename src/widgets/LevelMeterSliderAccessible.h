#pragma once
// LevelMeterSliderAccessible: the accessible node of the input level meter and volume slider
// (LevelMeterSlider). Its name is the widget's accessible name, else "Input level"; its value is
// the slider's (the input volume in percent); its description says what the meter shows, as
// "key: value" pairs joined by "; " (PaneFacts), in this order:
//   "input: listening|stopped"  listening once a level came from the recording device and until
//                               the device stopped (the meter then stands empty)
//   "input devices: <n>"        the recording devices the program lists now (its last listing of
//                               the sound system's devices; 0 while none could be listed)
//   "level: <dB> dB|none"       the level the last paint drew, none while the bar was empty
//                               (at -60 dB and below, the bottom of the meter's range)
//   "bar: <share>"              the share of the meter's length the last paint filled, 0..1
//   "volume control: yes|no"    whether the device has a volume the slider sets
//   with a volume control only:
//   "volume: <n> %"             the slider's value
//   "handle: <x> px"            the centre of the handle from the widget's left edge
//   "handle travel: <a> to <b> px"  the handle's centre at 0 and at 100 percent, the same way
//   "handle down: yes|no"       whether the user holds the handle
// The node's rectangle is the widget's on the screen, so that widget pixels convert to it.
//
// Threads: main thread.
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class LevelMeterSlider;

class LevelMeterSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit LevelMeterSliderAccessible(LevelMeterSlider* slider);

    /// Adds the factory to Qt's (once per process).
    static void installFactory();
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    static QString facts(const LevelMeterSlider& slider);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    LevelMeterSlider* slider() const;
};
