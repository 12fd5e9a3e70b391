#pragma once
// NumericEditWidget: the compact number entry of dialogs, settings pages and toolbars: a spin box
// showing the number with its unit and, to its right, a narrow arrow button that pops up a slider
// under the pointer (linear or logarithmic). Typed text is committed on Return or focus loss.
// valueChanged fires on committed typing, step keys, the wheel and every slider movement; never
// from setup, setupInt or setValue.
//
// Threads: GUI thread only.
#include <QWidget>

class NumericEditButton;
class NumericEditSpinBox;
class QHBoxLayout;

class NumericEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NumericEditWidget(QWidget* parent = nullptr);

    /// `unit` a unit code (NumericEditSpinBox), `sliderMode` 1 logarithmic, else linear; `step` > 0.
    void setup(int unit, int decimals, int sliderMode, double min, double max, double value, double step);
    /// Whole numbers: 0 decimals, linear slider, step 1.
    void setupInt(int min, int max, int value, int unit);

    void setValue(double value);
    double value() const;
    NumericEditSpinBox* spinBox() const { return box; }
    NumericEditButton* button() const { return arrow; }

signals:
    void valueChanged(double value);

private:
    QHBoxLayout* layout = nullptr;
    NumericEditSpinBox* box = nullptr;
    NumericEditButton* arrow = nullptr;
};
