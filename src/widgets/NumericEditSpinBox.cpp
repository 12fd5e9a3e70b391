#include "widgets/NumericEditSpinBox.h"

#include "widgets/NumericEditButton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

NumericEditSpinBox::NumericEditSpinBox(QWidget* parent) : LenientDoubleSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &NumericEditSpinBox::clampCursorToNumber);
    lineEdit()->installEventFilter(this);
    setKeyboardTracking(false);
}

void NumericEditSpinBox::configure(NumericEditButton* linked, int unit, int decimals, int sliderMode,
                                   double min, double max, double value, double step)
{
    const QSignalBlocker blockSelf(this);
    const QSignalBlocker blockButton(linked);
    button = linked;
    button->setSpinBox(this);
    button->setToolTip(toolTip());
    button->setSliderMode(sliderMode);
    setDecimals(decimals);
    setRange(min, max);
    button->setSliderRange(min / step, max / step);
    setValue(value);
    button->setSliderPosition(value / step);
    setSingleStep(step);
    setUnit(unit);
    connect(this, &QDoubleSpinBox::valueChanged, this, &NumericEditSpinBox::syncButtonToValue,
            Qt::UniqueConnection);
    connect(button, &NumericEditButton::valueChanged, this, &NumericEditSpinBox::applyButtonValue,
            Qt::UniqueConnection);
    updateDialogFlag();
}

void NumericEditSpinBox::setUnit(int unit)
{
    setPrefix(QString());
    auto tr = [](const char* text) { return QCoreApplication::translate("NumericEditSpinBox", text); };
    switch (unit) {
    case 0: setSuffix(QString()); break;
    case 1: setSuffix(QStringLiteral(" Hz")); break;
    case 2: setSuffix(tr("%")); break;
    case 3: setSuffix(QStringLiteral(" dB")); break;
    case 4: setSuffix(QLatin1Char(' ') + tr("cent")); break;
    case 5: setSuffix(QStringLiteral(" ms")); break;
    case 6: setSuffix(QStringLiteral(" s")); break;
    case 7: setSuffix(QLatin1Char(' ') + tr("min")); break;
    case 8: setSuffix(QStringLiteral(" cm")); break;
    case 9: setSuffix(QLatin1Char(' ') + tr("steps/s")); break;
    case 10: setSuffix(QStringLiteral("\u00B0")); break;
    case 11: setPrefix(QStringLiteral("> ")); setSuffix(QStringLiteral("\u00B0")); break;
    case 12: setPrefix(QStringLiteral("< ")); setSuffix(QStringLiteral("\u00B0")); break;
    case 13: setSuffix(QStringLiteral(" m")); break;
    case 14: setSuffix(QStringLiteral("\u00D7")); break;
    default: break;
    }
}

void NumericEditSpinBox::setValueSilently(double value)
{
    {
        const QSignalBlocker block(this);
        setValue(value);
    }
    syncButtonToValue(value);
}

void NumericEditSpinBox::syncButtonToValue(double value)
{
    const QSignalBlocker block(this);
    if (button)
        button->setSliderPosition(value / singleStep());
}

void NumericEditSpinBox::applyButtonValue(double steps)
{
    const double value = steps * singleStep();
    {
        const QSignalBlocker block(this);
        setValue(value);
    }
    emit valueChanged(value);
}

bool NumericEditSpinBox::updateDialogFlag()
{
    dialogFlag = false;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QDialog*>(w))
            dialogFlag = true;
    return dialogFlag;
}

int NumericEditSpinBox::numberTextLength() const
{
    return qMax(0, int(lineEdit()->text().size() - suffix().size()));
}

void NumericEditSpinBox::clampCursorToNumber(int, int newPosition)
{
    if (suffix().isEmpty())
        return;
    const int end = numberTextLength();
    if (newPosition > end)
        lineEdit()->setCursorPosition(end);
}

void NumericEditSpinBox::setVisible(bool visible)
{
    if (button)
        button->setVisible(visible);
    LenientDoubleSpinBox::setVisible(visible);
}

void NumericEditSpinBox::setEnabled(bool enabled)
{
    if (button)
        button->setEnabled(enabled);
    LenientDoubleSpinBox::setEnabled(enabled);
}

void NumericEditSpinBox::setToolTip(const QString& tip)
{
    if (button)
        button->setToolTip(tip);
    LenientDoubleSpinBox::setToolTip(tip);
}

bool NumericEditSpinBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            if (!dialogFlag)
                return false; // a window shortcut on Space still runs
            event->accept();
            return true;
        }
        if (key->key() == Qt::Key_Return) {
            // Losing and regaining focus commits the typed text.
            lineEdit()->clearFocus();
            lineEdit()->setFocus(Qt::OtherFocusReason);
            event->accept();
            return true;
        }
    }
    return LenientDoubleSpinBox::event(event);
}

bool NumericEditSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        lineEdit()->setSelection(0, numberTextLength());
        return true;
    }
    return LenientDoubleSpinBox::eventFilter(watched, event);
}
