#include "widgets/FreqRangeWidgetController.h"

#include "widgets/NumericEditWidget.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int unitHz = 1;
constexpr int logarithmicSlider = 1;
// Colour-table entries of the octave bands.
constexpr int noteComboLow = 102;  // "Note Combo Low"
constexpr int noteComboHigh = 103; // "Note Combo High"

void setEditSilently(NumericEditWidget* edit, double value)
{
    if (!edit)
        return;
    const QSignalBlocker blocker(edit);
    edit->setValue(value);
}

void selectRowSilently(QComboBox* combo, double frequency)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    const int row = FrequencyConverter::getInstance().getNoteListRow(frequency);
    combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : 0);
}

QColor gradientColorAt(const QColor& high, const QColor& low, double t)
{
    return QColor::fromRgbF(static_cast<float>(high.redF() + (low.redF() - high.redF()) * t),
                            static_cast<float>(high.greenF() + (low.greenF() - high.greenF()) * t),
                            static_cast<float>(high.blueF() + (low.blueF() - high.blueF()) * t));
}

} // namespace

FreqRangeWidgetController::FreqRangeWidgetController(QObject* parent, QComboBox* noteCombo, NumericEditWidget* edit)
    : QObject(parent), single(true), lowerCombo(noteCombo), lowerEdit(edit)
{
}

FreqRangeWidgetController::FreqRangeWidgetController(QObject* parent, QComboBox* lowerCombo, QComboBox* upperCombo,
                                                     NumericEditWidget* lowerEdit, NumericEditWidget* upperEdit,
                                                     QAbstractButton* octavesOnly, QAbstractButton* swap)
    : QObject(parent), lowerCombo(lowerCombo), upperCombo(upperCombo), lowerEdit(lowerEdit), upperEdit(upperEdit),
      octavesOnly(octavesOnly), swapButton(swap)
{
}

double FreqRangeWidgetController::noteFrequencyOfRow(int row)
{
    const FrequencyConverter& converter = FrequencyConverter::getInstance();
    const std::vector<int>& notes = converter.getAllNoteList();
    if (row < 0 || row >= static_cast<int>(notes.size()))
        return 0.0;
    return converter.getNoteFrequency(notes[static_cast<size_t>(row)]);
}

void FreqRangeWidgetController::fillNoteCombo(QComboBox* combo, int row)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    const QColor high = ColorTable::getColor(noteComboHigh);
    const QColor low = ColorTable::getColor(noteComboLow);
    QFont bold = combo->font();
    bold.setWeight(QFont::Bold);
    const FrequencyConverter& converter = FrequencyConverter::getInstance();
    int band = 0;
    for (const int note : converter.getAllNoteList()) {
        QString text = converter.getNoteNameQ(note);
        text.replace(QLatin1Char('#'), QChar(0x266F)).replace(QLatin1Char('b'), QChar(0x266D));
        combo->addItem(text);
        const int index = combo->count() - 1;
        const int b = std::min(band, 10);
        combo->setItemData(index, b % 2 == 0 ? gradientColorAt(high, low, b / 11.0) : QColor(Qt::white),
                           Qt::BackgroundRole);
        if (note % 12 == 0) {
            combo->setItemData(index, bold, Qt::FontRole);
            ++band;
        }
    }
    if (row >= 0)
        combo->setCurrentIndex(row);
}

void FreqRangeWidgetController::setFrequency(int decimals, double frequency, double maximum)
{
    if (!single)
        return;
    lowerHz = frequency;
    upperHz = frequency;
    if (lowerCombo)
        fillNoteCombo(lowerCombo, FrequencyConverter::getInstance().getNoteListRow(frequency));
    if (lowerEdit)
        lowerEdit->setup(unitHz, decimals, logarithmicSlider, 0.1, maximum, frequency, 1.0);
    connectWidgets();
}

void FreqRangeWidgetController::setFrequencySilently(double frequency)
{
    if (!single)
        return;
    lowerHz = frequency;
    upperHz = frequency;
    setEditSilently(lowerEdit, frequency);
    syncCombos();
}

void FreqRangeWidgetController::setRange(double lower, double upper, double lowerMaximum, double upperMaximum)
{
    if (single)
        return;
    lowerHz = lower;
    upperHz = upper;
    const FrequencyConverter& converter = FrequencyConverter::getInstance();
    if (lowerCombo)
        fillNoteCombo(lowerCombo, converter.getNoteListRow(lower));
    if (upperCombo)
        fillNoteCombo(upperCombo, converter.getNoteListRow(upper));
    if (lowerEdit)
        lowerEdit->setup(unitHz, 1, logarithmicSlider, 0.1, lowerMaximum, lower, 1.0);
    if (upperEdit)
        upperEdit->setup(unitHz, 1, logarithmicSlider, 0.1, upperMaximum, upper, 1.0);
    connectWidgets();
}

void FreqRangeWidgetController::connectWidgets()
{
    // Connected once: a second setRange (a new maximum) must not make every change report twice.
    if (connected)
        return;
    connected = true;
    if (lowerCombo)
        connect(lowerCombo, &QComboBox::currentIndexChanged, this, &FreqRangeWidgetController::onLowerNoteSelected);
    if (lowerEdit)
        connect(lowerEdit, &NumericEditWidget::valueChanged, this, &FreqRangeWidgetController::onLowerEdited);
    if (upperCombo)
        connect(upperCombo, &QComboBox::currentIndexChanged, this, &FreqRangeWidgetController::onUpperNoteSelected);
    if (upperEdit)
        connect(upperEdit, &NumericEditWidget::valueChanged, this, &FreqRangeWidgetController::onUpperEdited);
    if (octavesOnly)
        connect(octavesOnly, &QAbstractButton::clicked, this, &FreqRangeWidgetController::onOctavesOnlyClicked);
    if (swapButton)
        connect(swapButton, &QAbstractButton::clicked, this, &FreqRangeWidgetController::onSwapClicked);
}

bool FreqRangeWidgetController::octavesOnlyChecked() const
{
    return octavesOnly && octavesOnly->isChecked();
}

void FreqRangeWidgetController::onLowerNoteSelected()
{
    const double frequency = noteFrequencyOfRow(lowerCombo->currentIndex());
    if (single) {
        // The combo already shows the chosen note; only the editor follows.
        lowerHz = frequency;
        upperHz = frequency;
        setEditSilently(lowerEdit, frequency);
        emit hasChanged();
        return;
    }
    setEdge(Lower, frequency);
}

void FreqRangeWidgetController::onUpperNoteSelected()
{
    setEdge(Upper, noteFrequencyOfRow(upperCombo->currentIndex()));
}

void FreqRangeWidgetController::onLowerEdited()
{
    setEdge(Lower, lowerEdit->value());
}

void FreqRangeWidgetController::onUpperEdited()
{
    if (upperEdit)
        setEdge(Upper, upperEdit->value());
}

void FreqRangeWidgetController::onOctavesOnlyClicked()
{
    if (octavesOnlyChecked())
        setEdge(Lower, lowerHz);
}

void FreqRangeWidgetController::onSwapClicked()
{
    applyRange(true, upperHz, lowerHz);
    emit hasChanged();
}

void FreqRangeWidgetController::setEdge(Edge edge, double x)
{
    if (single) {
        setFrequencySilently(x);
        emit hasChanged();
        return;
    }
    if (octavesOnlyChecked()) {
        if (edge == Lower) {
            upperHz = lowerHz <= upperHz ? 2.0 * x : x / 2.0;
            lowerHz = x;
        } else {
            lowerHz = x >= lowerHz ? x / 2.0 : 2.0 * x;
            upperHz = x;
        }
    } else if (edge == Lower) {
        lowerHz = x;
    } else {
        upperHz = x;
    }
    applyRange(false, lowerHz, upperHz);
    emit hasChanged();
}

void FreqRangeWidgetController::applyRange(bool rederive, double lower, double upper)
{
    if (single)
        return;
    lowerHz = lower;
    upperHz = upper;
    if (rederive && octavesOnlyChecked()) {
        setEdge(Lower, lower);
        return;
    }
    setEditSilently(lowerEdit, lowerHz);
    setEditSilently(upperEdit, upperHz);
    syncCombos();
}

void FreqRangeWidgetController::setMinKeepRatio(double lower)
{
    if (single) {
        setEdge(Lower, lower);
        return;
    }
    const double oldLower = lowerHz;
    const double oldUpper = upperHz;
    double upper = oldUpper;
    if (oldUpper > 0.0 && oldLower > 0.0) {
        const FrequencyConverter& converter = FrequencyConverter::getInstance();
        upper = converter.getNoteFrequency(converter.getNoteIndex(lower * oldUpper / oldLower, false));
    }
    applyRange(false, lower, upper);
    emit hasChanged();
}

void FreqRangeWidgetController::syncCombos()
{
    selectRowSilently(lowerCombo, lowerHz);
    selectRowSilently(upperCombo, upperHz);
}
