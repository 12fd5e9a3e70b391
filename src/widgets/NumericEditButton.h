#pragma once
// NumericEditButton: the narrow drop-down arrow beside the numeric editor's spin box. Pressing it
// pops up a NumericEditSlider directly under the button with its handle under the pointer; moving
// with the button held drags the handle (the button holds the implicit mouse grab and forwards the
// moves), releasing hides the slider.
//
// The slider works in steps (value / the spin box's single step). Mode 1 maps the steps
// logarithmically on positions 1..100: position(v) = 100 * log2(v / lo) / log2(hi / lo) (0 for
// v <= 0), value(p) = lo * (hi / lo)^(p / 100), with lo..hi the range as the LinLogConverter keeps
// it (ends at least 0.01, at least 1 apart). Values between the ends are rounded to two significant
// digits. Any other mode is linear, one position per step.
//
// Threads: GUI thread only.
#include "widgets/ArrowButton.h"

#include <QEvent>

#include <memory>

class LinLogConverter;
class NumericEditSlider;
class NumericEditSpinBox;

class NumericEditButton : public ArrowButton
{
    Q_OBJECT
public:
    static constexpr int logarithmicMode = 1;
    static constexpr int logPositions = 100;

    explicit NumericEditButton(QWidget* parent = nullptr);
    ~NumericEditButton() override;

    void setSpinBox(NumericEditSpinBox* box) { spinBox = box; }

    /// Moves the slider to the position of `steps` (rounded half away from zero) without signals.
    void setSliderPosition(double steps);
    /// Mode 1: the converter's range and positions 1..100; else the slider's range in steps.
    void setSliderRange(double minSteps, double maxSteps);
    int sliderMode() const { return mode; }
    void setSliderMode(int sliderMode) { mode = sliderMode; }

    /// Mode 1: the position of `steps` and the steps at a position (unrounded).
    double logPosition(double steps) const;
    double logValue(int position) const;
    /// `v` rounded to two significant digits, halves away from zero (1234 -> 1200).
    static double roundToTwoDigits(double v);

    NumericEditSlider* popupSlider() const { return slider; }
    int lastPosition() const { return lastPos; }

signals:
    /// A new value in steps, from a slider movement.
    void valueChanged(double steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSliderValueChanged(int position);

private:
    void popUpSlider(const QPoint& globalPointer);
    void forwardToSlider(QEvent::Type type, const QPointF& globalPointer, Qt::MouseButtons buttons);

    NumericEditSpinBox* spinBox = nullptr;
    NumericEditSlider* slider = nullptr;
    int mode = 0;
    std::unique_ptr<LinLogConverter> converter;
    bool dragActive = false;
    bool noMotionYet = false;
    int pressX = 0;
    int pointerX = 0; // the pointer's global x as last seen by the button
    int lastPos = 0;
};
