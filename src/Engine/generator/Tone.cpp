#include "Engine/generator/Tone.h"

#include "Engine/settings/FrequencyConverter.h"

#include <cmath>

namespace ToneDetail {

// One equal-tempered semitone, as the note frequencies beyond the converter's table use it.
constexpr double semitone = 1.0594630943592953;
// 1200 / ln 2: cents of a frequency ratio from its natural logarithm.
constexpr double centsPerNeper = 1731.2340490667561;

double noteFrequency(const FrequencyConverter& converter, int noteIndex)
{
    if (noteIndex <= FrequencyConverter::highestNoteIndex)
        return converter.getNoteFrequency(noteIndex);
    return converter.a1Freq * std::pow(semitone, noteIndex - FrequencyConverter::concertAIndex);
}

} // namespace ToneDetail

void Tone::setNote(int32_t newKey, int noteIndex)
{
    key = newKey;
    frequency = static_cast<float>(ToneDetail::noteFrequency(FrequencyConverter::getInstance(), noteIndex));
    source = -1;
    extra = 0;
    flags = 0;
}

int Tone::getNoteIndex() const
{
    return FrequencyConverter::getInstance().getNoteIndex(frequency, false);
}

int Tone::getMidiKey() const
{
    return FrequencyConverter::getStandardInstance().getNoteIndex(frequency, false) + 12;
}

int Tone::getPitchBend() const
{
    const FrequencyConverter& standard = FrequencyConverter::getStandardInstance();
    const int nearest = standard.getNoteIndex(frequency, false);
    const double reference = ToneDetail::noteFrequency(standard, nearest);
    const double cents = std::log(frequency / reference) * ToneDetail::centsPerNeper;
    const long value = std::lround(cents / 200.0 * 8191.0);
    return static_cast<int16_t>(value);
}
