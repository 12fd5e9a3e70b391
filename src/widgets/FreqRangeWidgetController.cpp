#include "widgets/FreqRangeWidgetController.h"

#include "widgets/NoteComboBands.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/settings/FrequencyConverter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int rangeUnitHz = 1;
constexpr int logarithmicSlider = 1;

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

// The names with the music signs for "#" and a flat "b". A "b" that opens a name is the note B
// of the German names (Helmholtz flats: "b", "b1" are B flat), not a sign, and stays.
QString withMusicSigns(QString name)
{
    name.replace(QLatin1Char('#'), QChar(0x266F));
    for (qsizetype i = 1; i < name.size(); ++i)
        if (name[i] == QLatin1Char('b'))
            name[i] = QChar(0x266D);
    return name;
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
    const FrequencyConverter& converter = FrequencyConverter::getInstance();
    NoteComboBands::fill(combo, row, [&converter](int note) { return withMusicSigns(converter.getNoteNameQ(note)); });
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
        lowerEdit->setup(rangeUnitHz, decimals, logarithmicSlider, 0.1, maximum, frequency, 1.0);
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
        lowerEdit->setup(rangeUnitHz, 1, logarithmicSlider, 0.1, lowerMaximum, lower, 1.0);
    if (upperEdit)
        upperEdit->setup(rangeUnitHz, 1, logarithmicSlider, 0.1, upperMaximum, upper, 1.0);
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
