#include "Engine/settings/Line.h"

#include "Engine/session/NoteSliderHighlight.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "Engine/settings/NoteMath.h"

namespace LineColours {
constexpr int selected = 1; // "Selected"
constexpr int playing = 2; // "Playing"
constexpr int matchingLine = 44; // "Matching Line"
} // namespace LineColours

Line::Line(int harmonic_, bool makeLabel, bool showNote, bool showHz, int textColour_, float frequency_,
           float rangeCents_, int lineColour_, int layoutValue_, int rangeIndex_, bool withPrefix)
    : harmonic(harmonic_), frequency(frequency_), textColour(textColour_), lineColour(lineColour_),
      rangeIndex(rangeIndex_), rangeCents(rangeCents_), layoutValue(layoutValue_)
{
    computeNote();
    if (makeLabel) {
        char buffer[noteLabelBufferSize];
        const int length = formatNoteLabel(withPrefix, showNote, showHz, harmonic, buffer, false, frequency,
                                           rangeCents, rangeIndex);
        label = QString::fromUtf8(buffer, length);
    }
}

Line::Line(float frequency_) : frequency(frequency_)
{
    computeNote();
}

Line::~Line() = default;

void Line::computeNote()
{
    const FrequencyConverter& notes = FrequencyConverter::getStandardInstance();
    noteIndex = notes.getNoteIndex(frequency, false);
    cents = frequency > 0.0f ? float(NoteMath::cents(frequency, notes.getNoteFrequency(noteIndex))) : 0.0f;
}

void Line::copyState(const Line& other)
{
    if (other.harmonic != harmonic)
        return;
    active = other.active;
    textHighlighted = other.textHighlighted;
}

int Line::getColor() const
{
    const bool highlighted = (active && noteSliderHighlightFlags.activeLines)
                             || (focused && noteSliderHighlightFlags.focusedLines)
                             || highlightStamp == noteSliderHighlightStamp;
    if (highlighted)
        return int(ColorTable::getRgb(LineColours::playing));
    if (active)
        return int(ColorTable::getRgb(LineColours::selected));
    return lineColour;
}

int Line::getTextColor() const
{
    return textHighlighted ? int(ColorTable::getRgb(LineColours::matchingLine)) : textColour;
}
