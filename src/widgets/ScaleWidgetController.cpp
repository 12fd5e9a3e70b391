#include "widgets/ScaleWidgetController.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "widgets/NoteComboBands.h"
#include "widgets/NumericEditWidget.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace ScaleWidgetControllerDetail {

constexpr int hertzUnit = 1;
constexpr int logarithmicSlider = 1;
constexpr double lowestHz = 1.0;
constexpr double highestHz = 100000.0;

void setupField(NumericEditWidget* field, double value)
{
    if (field != nullptr)
        field->setup(hertzUnit, 0, logarithmicSlider, lowestHz, highestHz, value, 1.0);
}

} // namespace ScaleWidgetControllerDetail

ScaleWidgetController::ScaleWidgetController(QObject* parent, QComboBox* minNoteBox, QComboBox* maxNoteBox,
                                             NumericEditWidget* minFrequencyEdit, NumericEditWidget* maxFrequencyEdit)
    : QObject(parent)
    , minNoteBox(minNoteBox)
    , maxNoteBox(maxNoteBox)
    , minFrequencyEdit(minFrequencyEdit)
    , maxFrequencyEdit(maxFrequencyEdit)
{
}

int ScaleWidgetController::notePosition(double frequency)
{
    return FrequencyConverter::getInstance().getNoteListRow(frequency);
}

double ScaleWidgetController::noteFrequency(int position)
{
    const std::vector<int>& notes = FrequencyConverter::getInstance().getAllNoteList();
    if (notes.empty())
        return 0.0;
    const int row = std::clamp(position, 0, int(notes.size()) - 1);
    return FrequencyConverter::getInstance().getNoteFrequency(notes[std::size_t(row)]);
}

void ScaleWidgetController::fillNoteCombo(QComboBox* box, int position)
{
    NoteComboBands::fill(box, position);
}

bool ScaleWidgetController::listsCurrentNoteNames(const QComboBox* box)
{
    const FrequencyConverter& converter = FrequencyConverter::getInstance();
    const std::vector<int>& notes = converter.getAllNoteList();
    if (box == nullptr || box->count() != int(notes.size()))
        return false;
    for (int row = 0; row < box->count(); ++row)
        if (box->itemText(row) != converter.getNoteNameQ(notes[std::size_t(row)]))
            return false;
    return true;
}

void ScaleWidgetController::connectWidgets()
{
    if (converter == nullptr)
        return;
    fillNoteCombo(minNoteBox, notePosition(converter->getRequiredMin()));
    fillNoteCombo(maxNoteBox, notePosition(converter->getRequiredMax()));
    ScaleWidgetControllerDetail::setupField(minFrequencyEdit, converter->getRequiredMin());
    ScaleWidgetControllerDetail::setupField(maxFrequencyEdit, converter->getRequiredMax());
    for (QComboBox* box : {minNoteBox.data(), maxNoteBox.data()})
        if (box != nullptr)
            connect(box, &QComboBox::currentIndexChanged, this, &ScaleWidgetController::onNoteSelected);
    for (NumericEditWidget* field : {minFrequencyEdit.data(), maxFrequencyEdit.data()})
        if (field != nullptr)
            connect(field, &NumericEditWidget::valueChanged, this, &ScaleWidgetController::onFrequencyEdited);
}

void ScaleWidgetController::updateRange(bool snapToNotes, bool fromFields)
{
    if (converter == nullptr)
        return;
    double low = 0.0;
    double high = 0.0;
    bool snap = snapToNotes;
    if (fromFields && minFrequencyEdit && maxFrequencyEdit) {
        low = minFrequencyEdit->value();
        high = maxFrequencyEdit->value();
    } else {
        AppEngine* engine = AppEngine::getRegistered();
        const LinLogConverter& scale =
            engine && engine->hasImplementation() ? engine->getLinLogConverter() : *converter;
        low = scale.getRequiredMin();
        high = scale.getRequiredMax();
        // Following the engine's scale is no edit: a range snapped to piano keys stays snapped
        // (else merely showing it, or applying a settings page that shows it, would move the
        // ends off the key edges).
        snap = snap || scale.getAdjustPianoKeys();
    }
    converter->setRange(snap, low, high);
    // The requested ends, not the key edges that snapping moves them to: the boxes keep showing
    // the notes the user chose.
    const double min = converter->getRequiredMin();
    const double max = converter->getRequiredMax();
    if (minFrequencyEdit)
        minFrequencyEdit->setValue(min);
    if (maxFrequencyEdit)
        maxFrequencyEdit->setValue(max);
    const auto select = [](QComboBox* box, double frequency) {
        if (box == nullptr)
            return;
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(std::max(notePosition(frequency), 0));
    };
    select(minNoteBox, min);
    select(maxNoteBox, max);
}

void ScaleWidgetController::syncRange(bool emitCommit, bool fromFields)
{
    updateRange(false, fromFields);
    if (emitCommit)
        emit commitScaleChange();
}

void ScaleWidgetController::onNoteSelected()
{
    if (!minNoteBox || !maxNoteBox || !minFrequencyEdit || !maxFrequencyEdit)
        return;
    const int i = minNoteBox->currentIndex();
    const int j = maxNoteBox->currentIndex();
    int hi = std::max(i, j);
    int lo = std::min(i, j);
    // The same note in both boxes still needs a range: up to the next higher note (or, at the top
    // of the list, down from the one below it).
    if (hi == lo) {
        if (hi > 0)
            --lo;
        else
            ++hi;
    }
    // The list runs downwards: the larger position is the lower note.
    minFrequencyEdit->setValue(std::round(noteFrequency(hi)));
    maxFrequencyEdit->setValue(std::round(noteFrequency(lo)));
    updateRange(true, true);
    emit commitScaleChange();
}

void ScaleWidgetController::onFrequencyEdited()
{
    updateRange(false, true);
    emit commitScaleChange();
}
