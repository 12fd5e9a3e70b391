#include "Engine/settings/FrequencyConverter.h"

#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/NoteNotation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace FrequencyConverterKeys {

// Key position within the octave counted from A, per pitch class (C .. B).
constexpr std::array<int, 12> keyOffset = {6, 9, 10, 13, 14, 18, 21, 22, 25, -2, 1, 2};

// 28k + 21 + offset with k = index / 12 - 1 for C .. G sharp and index / 12 for A .. B. This is
// the rounded 28 × log2 of the octave's A over the lowest note plus the offset; the concert pitch
// cancels, so it is computed exactly in integers (a concert pitch of 0 or NaN cannot disturb it).
int keyPosition(int index)
{
    const int pitchClass = index % 12;
    const int k = pitchClass <= 8 ? index / 12 - 1 : index / 12;
    return 28 * k + 21 + keyOffset[std::size_t(pitchClass)];
}

} // namespace FrequencyConverterKeys

FrequencyConverter::FrequencyConverter(double a1Freq_) : a1Freq(a1Freq_)
{
    buildNoteTables();
}

FrequencyConverter::~FrequencyConverter() = default;

FrequencyConverter& FrequencyConverter::getInstance()
{
    static FrequencyConverter instance(440.0);
    return instance;
}

const FrequencyConverter& FrequencyConverter::getStandardInstance()
{
    static const FrequencyConverter instance(440.0);
    return instance;
}

void FrequencyConverter::setNotation(unsigned n)
{
    if (n < unsigned(NoteNotation::count))
        m_notation = int(n);
}

void FrequencyConverter::buildNoteTables()
{
    for (int i = 0; i < numNotes; ++i)
        m_noteFrequency[std::size_t(i)] = a1Freq * std::pow(NoteMath::semitoneRatio, double(i - concertAIndex));
    m_lowestNoteFrequency = a1Freq * NoteMath::lowestNoteFactor;

    for (int i = 0; i < numNotes; ++i)
        m_keyPosition[std::size_t(i)] = FrequencyConverterKeys::keyPosition(i);

    for (int j = 0; j < numKeyUnits; ++j)
        m_keyUnitFrequency[std::size_t(j)] = m_lowestNoteFrequency * std::pow(NoteMath::keyUnitRatio, double(j - 1));

    m_naturalIndex.fill(-1);
    m_naturalKeyCentre.fill(0);
    int naturals = 0;
    for (int i = 0; i < numNotes; ++i) {
        const std::size_t s = std::size_t(i);
        m_sharpNames[s] = NoteNotation::noteName(m_notation, i, true);
        m_flatNames[s] = NoteNotation::noteName(m_notation, i, false);
        m_sharpNamesQ[s] = QString::fromStdString(m_sharpNames[s]);
        m_flatNamesQ[s] = QString::fromStdString(m_flatNames[s]);
        if (NoteNotation::isNaturalPitchClass(i % 12)) {
            m_naturalIndex[s] = naturals;
            m_naturalKeyCentre[std::size_t(naturals)] = m_keyPosition[s] + 2;
            ++naturals;
        }
    }

    m_naturalNoteList.clear();
    m_allNoteList.clear();
    for (int i = highestListedNote; i >= 0; --i) {
        m_allNoteList.push_back(i);
        if (m_naturalIndex[std::size_t(i)] != -1)
            m_naturalNoteList.push_back(i);
    }
}

void FrequencyConverter::readXML(const XmlElement& element)
{
    double a = a1Freq;
    // A concert pitch that is not a positive number would turn every note frequency, key edge
    // and snapped axis range into 0, inf or NaN; such a value keeps the current one.
    if (getXmlDouble(a, element, "a1Freq") && std::isfinite(a) && a > 0.0)
        a1Freq = a;

    const XmlAttribute notationAttribute = element.findAttribute("notation");
    if (!notationAttribute.isEmpty()) {
        const int n = XmlValues::parseInt(notationAttribute.value());
        m_notation = (n >= 0 && n < NoteNotation::count) ? n : NoteNotation::scientific;
    } else if (!mergeMode) {
        m_notation = NoteNotation::scientific;
    }

    getXmlBool(useSharpAccidental, element, "useSharpAccidental");
    buildNoteTables();
}

void FrequencyConverter::writeXML(XmlElement element)
{
    setXmlDouble(element, "a1Freq", a1Freq);
    setXmlInt(element, "notation", m_notation);
    setXmlBool(element, "useSharpAccidental", useSharpAccidental);
}

int FrequencyConverter::clampIndex(int index)
{
    return std::clamp(index, 0, highestNoteIndex);
}

int FrequencyConverter::nearestIndex(double frequency) const
{
    if (!(frequency > 0.0))
        return 0;
    const double x = NoteMath::semitonesPerLn * std::log(NoteMath::concertAOverLowestNote * frequency / a1Freq);
    if (!(x >= 0.0)) // below the lowest note, or NaN from a concert pitch that is not positive
        return 0;
    if (x >= double(highestNoteIndex))
        return highestNoteIndex;
    return int(std::round(x));
}

int FrequencyConverter::getNoteIndex(double frequency, bool snapToNatural) const
{
    int i = nearestIndex(frequency);
    // Indices 0 and 156 are C, so a note with an accidental always has both neighbours.
    if (snapToNatural && m_naturalIndex[std::size_t(i)] == -1) {
        const double above = std::abs(frequency - m_noteFrequency[std::size_t(i + 1)]);
        const double below = std::abs(frequency - m_noteFrequency[std::size_t(i - 1)]);
        i = above <= below ? i + 1 : i - 1;
    }
    return i;
}

double FrequencyConverter::roundToNoteFrequency(double frequency) const
{
    return m_noteFrequency[std::size_t(nearestIndex(frequency))];
}

const std::string& FrequencyConverter::getNoteName(int index) const
{
    const std::size_t s = std::size_t(clampIndex(index));
    return useSharpAccidental ? m_sharpNames[s] : m_flatNames[s];
}

QString FrequencyConverter::getNoteNameQ(int index) const
{
    const std::size_t s = std::size_t(clampIndex(index));
    return useSharpAccidental ? m_sharpNamesQ[s] : m_flatNamesQ[s];
}

int FrequencyConverter::getNoteListRow(double frequency) const
{
    const int i = nearestIndex(frequency);
    return i > highestListedNote ? -1 : highestListedNote - i;
}

int FrequencyConverter::getNaturalNoteListRow(double frequency) const
{
    const int i = getNoteIndex(frequency, true);
    if (i > highestListedNote)
        return -1;
    return m_naturalIndex[std::size_t(highestListedNote)] - m_naturalIndex[std::size_t(i)];
}

int FrequencyConverter::getNoteAndCents(double frequency, std::string& name, float& cents) const
{
    const int i = nearestIndex(frequency);
    name = getNoteName(i);
    cents = float(NoteMath::cents(frequency, m_noteFrequency[std::size_t(i)]));
    return NoteMath::roundToInt(cents);
}

int FrequencyConverter::formatNoteAndCents(double frequency, char* buffer, std::size_t size) const
{
    if (buffer == nullptr || size == 0)
        return 0;
    std::string name;
    float cents = 0.0f;
    const int rounded = getNoteAndCents(frequency, name, cents);
    const int n = std::snprintf(buffer, size, "%s%s%2ict ", name.c_str(), cents < 0.0f ? "-" : "+",
                                rounded < 0 ? -rounded : rounded);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return std::min(n, int(size) - 1);
}

double FrequencyConverter::frequencyForNoteName(std::string_view text) const
{
    for (int i = 0; i < numNotes; ++i) {
        if (m_sharpNames[std::size_t(i)] == text)
            return m_noteFrequency[std::size_t(i)];
    }
    return 0.0;
}

double FrequencyConverter::centsAboveLowestNote(double frequency) const
{
    return NoteMath::cents(frequency, m_lowestNoteFrequency);
}

double FrequencyConverter::centsOverPixels(int n, const LinLogConverter& converter) const
{
    const double v1 = converter.pixelToValue(1.0);
    const double v2 = converter.pixelToValue(double(n) + 1.0);
    const double ratio = converter.isLogarithmic() ? std::exp2(v2 - v1) : v2 / v1;
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return 0.0;
    return NoteMath::centsPerLn * std::log(ratio);
}

std::string FrequencyConverter::getLowestNoteSample() const
{
    return m_notation == NoteNotation::solfege ? "mi0" : "C0";
}

double FrequencyConverter::getNoteScaleValue(int u, const LinLogConverter& converter) const
{
    return converter.frequencyToPixel(getKeyUnitFrequency(u));
}

int FrequencyConverter::getNotePixelBounds(int u, const LinLogConverter& converter, double* exact) const
{
    const double pixel = getNoteScaleValue(u, converter);
    if (exact != nullptr)
        *exact = pixel;
    return NoteMath::roundToInt(pixel);
}

int FrequencyConverter::getNotePixel(int u, const LinLogConverter& converter) const
{
    const int rounded = getNotePixelBounds(u, converter);
    return NoteMath::truncToInt(converter.getPixelEnd() - 1.0 - double(rounded) + converter.getPixelOrigin());
}

double FrequencyConverter::getNotePixelF(int u, const LinLogConverter& converter) const
{
    return converter.getPixelEnd() - 1.0 - getNoteScaleValue(u, converter) + converter.getPixelOrigin();
}

double FrequencyConverter::getUnitScaleValue(double u, const LinLogConverter& converter) const
{
    return converter.frequencyToPixel(m_lowestNoteFrequency * std::pow(NoteMath::keyUnitRatio, u));
}

double FrequencyConverter::getUnitPixelF(double u, const LinLogConverter& converter) const
{
    return converter.getPixelEnd() - 1.0 - getUnitScaleValue(u, converter) + converter.getPixelOrigin();
}

double FrequencyConverter::getNoteFrequency(int index) const
{
    if (index >= 0 && index < numNotes)
        return m_noteFrequency[std::size_t(index)];
    return a1Freq * std::pow(NoteMath::semitoneRatio, double(index - concertAIndex));
}

int FrequencyConverter::getKeyPosition(int index) const
{
    return m_keyPosition[std::size_t(clampIndex(index))];
}

double FrequencyConverter::getKeyUnitFrequency(int u) const
{
    const int slot = u - lowestKeyUnit;
    if (slot >= 0 && slot < numKeyUnits)
        return m_keyUnitFrequency[std::size_t(slot)];
    return m_lowestNoteFrequency * std::pow(NoteMath::keyUnitRatio, double(u));
}

int FrequencyConverter::getNaturalIndex(int index) const
{
    return m_naturalIndex[std::size_t(clampIndex(index))];
}

int FrequencyConverter::getNaturalKeyCentre(int k) const
{
    if (k < 0 || k >= numNotes)
        return 0;
    return m_naturalKeyCentre[std::size_t(k)];
}
