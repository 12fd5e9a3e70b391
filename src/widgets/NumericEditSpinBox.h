#pragma once
// NumericEditSpinBox: the number field of the numeric editor, a LenientDoubleSpinBox with a unit
// (prefix and suffix by unit code) that commits typed text only on Return or focus loss, keeps the
// cursor out of the suffix, and works with its NumericEditButton (the popup slider).
//
// Unit codes: 0 none, 1 " Hz", 2 "%", 3 " dB", 4 " cent", 5 " ms", 6 " s", 7 " min", 8 " cm",
// 9 " steps/s", 10 "°", 11 "> " and "°", 12 "< " and "°", 13 " m", 14 "×". Other codes clear the
// prefix and keep the suffix.
//
// Threads: GUI thread only.
#include "widgets/LenientDoubleSpinBox.h"

class NumericEditButton;

class NumericEditSpinBox : public LenientDoubleSpinBox
{
    Q_OBJECT
public:
    explicit NumericEditSpinBox(QWidget* parent = nullptr);

    /// Sets everything up in one call, with the signals of both spin box and button blocked:
    /// decimals, range, value, single step (`step` > 0; the slider works in steps), unit and slider
    /// mode (1 logarithmic, else linear). Repeated calls add no connections.
    void configure(NumericEditButton* button, int unit, int decimals, int sliderMode, double min,
                   double max, double value, double step);
    void setUnit(int unit);

    /// Sets the value and the slider position without any signal.
    void setValueSilently(double value);
    /// Recomputes whether some ancestor is a QDialog (Space then stays in the editor).
    bool updateDialogFlag();
    bool inDialog() const { return dialogFlag; }

    /// Length of the text without the suffix (at least 0).
    int numberTextLength() const;

    void setVisible(bool visible) override;
    void setEnabled(bool enabled);
    void setToolTip(const QString& tip);

public slots:
    void syncButtonToValue(double value);
    void applyButtonValue(double steps);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void clampCursorToNumber(int oldPosition, int newPosition);

private:
    NumericEditButton* button = nullptr;
    bool dialogFlag = false;
};
