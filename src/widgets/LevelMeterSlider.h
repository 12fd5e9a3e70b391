#pragma once
// LevelMeterSlider: the live input level of the recording device as a coloured bar over a 60 dB
// range with a short peak marker. When the input device has a software volume control a slider
// handle is drawn over the meter and the value (0..100) is the input volume in percent; without one
// the widget takes no value input (clicks do nothing, wheel and keys go to the parent). Its context
// menu switches the input device and restarts the meter (off when menuEnabled is false).
//
// The widget never changes a volume itself: its owner connects valueChanged to the command that
// applies it, and answers updateLabel with updateToolTip.
//
// Its accessible node (LevelMeterSliderAccessible) says whether the input delivers and what the
// meter drew: a level meter that has not started yet is what a take started at once would meet.
//
// Threads: inputLevelChanged may be called on any thread. Off the GUI thread it touches no member:
// the call is re-issued on the widget's thread (queued, with copies of its arguments), so the meter
// is only ever written and repainted on the GUI thread. Everything else is GUI thread only.
#include "Engine/audio/InputLevelListener.h"
#include "widgets/HVSlider.h"

#include <QColor>
#include <QElapsedTimer>

class LevelMeterSlider : public HVSlider, public InputLevelListener
{
    Q_OBJECT
public:
    explicit LevelMeterSlider(QWidget* parent = nullptr);
    ~LevelMeterSlider() override;

    /// Re-reads the current input device's volume control: with one, range 0..100 and its volume
    /// as the value; without one the value 0. Does not emit valueChanged.
    void updateFromInputVolume();
    /// Sets "Input Volume for '<device>': <n>%" as value label and tooltip.
    void updateToolTip();
    /// timeStamp in ns (0: now, negative: the input stopped), level and peak linear (1.0 = full
    /// scale). Repaints at most levelMeterUpdateFreq times per second; the stored values always
    /// follow the latest call.
    void inputLevelChanged(int64_t timeStamp, float level, float peak) override;

    bool hasVolumeControl() const { return volumeControl; }
    float currentLevel() const { return level; }
    float currentPeak() const { return peak; }
    /// Whether levels come from the recording device: since the first one, until it stops.
    bool isListening() const { return listening; }
    /// The share of the meter's length (0..1) the last paint filled with the level bar.
    double paintedBar() const { return paintedShare; }

    /// The input-device menu on right click; the recording settings page switches it off.
    bool menuEnabled = true;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintMeter(QPainter& painter, int a);
    /// The accessible description for whether the input delivers.

    QColor gradientStartColor{166, 200, 142};
    QColor lightBandColor{224, 224, 224};
    QColor lightOutlineColor{109, 109, 109};
    int outlineWidth = 1;
    float level = 0.0f;
    float peak = 0.0f;
    QElapsedTimer repaintClock;
    int64_t lastRepaintTime = 0;
    bool handleHovered = false;
    bool volumeControl = false;
    bool listening = false;
    double paintedShare = 0.0;
};
