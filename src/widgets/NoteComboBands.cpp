#include "widgets/NoteComboBands.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"

#include <QComboBox>
#include <QFont>
#include <QSignalBlocker>

#include <algorithm>

namespace NoteComboBandsDetail {

// Colour-table entries of the band gradient's ends.
constexpr int noteComboLowEntry = 102;  // "Note Combo Low"
constexpr int noteComboHighEntry = 103; // "Note Combo High"

} // namespace NoteComboBandsDetail

QColor NoteComboBands::bandColor(int band)
{
    using namespace NoteComboBandsDetail;
    const int b = std::clamp(band, 0, bandCount - 1);
    if (b % 2 == 1)
        return QColor(Qt::white);
    const QColor high = ColorTable::getColor(noteComboHighEntry);
    const QColor low = ColorTable::getColor(noteComboLowEntry);
    const double t = double(b) / bandCount;
    return QColor::fromRgbF(float(high.redF() + (low.redF() - high.redF()) * t),
                            float(high.greenF() + (low.greenF() - high.greenF()) * t),
                            float(high.blueF() + (low.blueF() - high.blueF()) * t));
}

void NoteComboBands::fill(QComboBox* box, int position, const std::function<QString(int noteIndex)>& nameOf)
{
    if (box == nullptr)
        return;
    const QSignalBlocker blocker(box);
    QColor bands[bandCount];
    for (int b = 0; b < bandCount; ++b)
        bands[b] = bandColor(b);
    QFont bold = box->font();
    bold.setWeight(QFont::Bold);

    box->clear();
    const FrequencyConverter& converter = FrequencyConverter::getInstance();
    int cNotesBefore = 0;
    for (const int note : converter.getAllNoteList()) {
        box->addItem(nameOf ? nameOf(note) : converter.getNoteNameQ(note));
        const int row = box->count() - 1;
        box->setItemData(row, bands[std::min(cNotesBefore, bandCount - 1)], Qt::BackgroundRole);
        if (note % 12 == 0) {
            box->setItemData(row, bold, Qt::FontRole);
            ++cNotesBefore;
        }
    }
    if (position >= 0)
        box->setCurrentIndex(position);
}
