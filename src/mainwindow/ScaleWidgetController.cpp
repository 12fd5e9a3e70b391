#include "mainwindow/ScaleWidgetController.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/ColorTableEntries.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "widgets/NumericEditWidget.h"

#include <QColor>
#include <QFont>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ScaleWidgetControllerDetail {

constexpr int hertzUnit = 1;
constexpr int logarithmicSlider = 1;
constexpr double lowestHz = 1.0;
constexpr double highestHz = 100000.0;
constexpr int bandCount = 11;

QColor tableColor(const char* xmlName)
{
    for (int i = 0; i < ColorTableEntries::count; ++i)
        if (std::strcmp(ColorTableEntries::entry(i).xmlName, xmlName) == 0) {
            const std::uint32_t rgb = ColorTable::getRgb(i);
            return QColor(int(rgb & 0xFFu), int((rgb >> 8) & 0xFFu), int((rgb >> 16) & 0xFFu));
        }
    return QColor(Qt::white);
}

QColor mix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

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
    using namespace ScaleWidgetControllerDetail;
    if (box == nullptr)
        return;
    const QSignalBlocker blocker(box);
    // Octave bands alternate between a gradient step and white, so octaves read at a glance.
    QColor bands[bandCount];
    const QColor high = tableColor("Note Combo High");
    const QColor low = tableColor("Note Combo Low");
    for (int i = 0; i < bandCount; ++i)
        bands[i] = i % 2 == 0 ? mix(high, low, double(i) / bandCount) : QColor(Qt::white);

    box->clear();
    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    int cNotesBefore = 0;
    for (int index : notes.getAllNoteList()) {
        const int row = box->count();
        box->addItem(notes.getNoteNameQ(index));
        if (index % 12 == 0) {
            QFont bold = box->font();
            bold.setWeight(QFont::Bold);
            box->setItemData(row, bold, Qt::FontRole);
        }
        box->setItemData(row, bands[std::min(cNotesBefore, bandCount - 1)], Qt::BackgroundRole);
        if (index % 12 == 0)
            ++cNotesBefore;
    }
    if (position >= 0)
        box->setCurrentIndex(position);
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
    if (fromFields && minFrequencyEdit && maxFrequencyEdit) {
        low = minFrequencyEdit->value();
        high = maxFrequencyEdit->value();
    } else {
        AppEngine* engine = AppEngine::getRegistered();
        const LinLogConverter& scale =
            engine && engine->hasImplementation() ? engine->getLinLogConverter() : *converter;
        low = scale.getRequiredMin();
        high = scale.getRequiredMax();
    }
    converter->setRange(snapToNotes, low, high);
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
