#include "Engine/session/Slider.h"

#include "Engine/generator/Tone.h"
#include "Engine/session/SliderMetrics.h"
#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace SliderLines {

constexpr int labelBackground = 39;           // "Label Background"
constexpr int fundamentalLabelBackground = 40; // "Fundamental Label Background"
constexpr int normalLine = 42;                // "Normal Line"
constexpr int octaveLine = 43;                // "Octave Line"
// Overtone and undertone lines are drawn dotted; the fundamental solid.
constexpr int dottedStyle = int(0x80000000u);

/// Label texts and the colour of a line about to be made.
struct LabelPlan
{
    bool makeLabels = true;
    bool showNoteName = true;
    bool showFrequency = false;
    bool showHarmonicNumber = true;
    bool full = true;
};

Line makeLine(int number, float frequency, std::uint32_t lineColour, std::uint32_t labelColour, int style,
              const LabelPlan& plan)
{
    int rangeIndex = -1;
    float rangeCents = 0.0f;
    // Voice-range profiles that lay their ranges out by pitch colour the labels by pitch too and
    // name the range a line falls into.
    if (currentAmbitusData.displayMode != Options::AmbitusData::DisplayByBounds) {
        QColor colour;
        labelColour = currentAmbitusData.getNearestRange(frequency, rangeIndex, rangeCents, colour) | 0xFF000000u;
    }
    Line line(number, plan.makeLabels, plan.showNoteName, plan.showFrequency, int(lineColour), frequency, rangeCents,
              int(labelColour), style, rangeIndex, plan.showHarmonicNumber);
    line.shown = plan.full;
    return line;
}

float snapped(bool snap, float hz)
{
    return snap ? float(FrequencyConverter::getInstance().roundToNoteFrequency(hz)) : hz;
}

void insertSorted(std::vector<int>& list, int value)
{
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if (at == list.end() || *at != value)
        list.insert(at, value);
}

} // namespace SliderLines

using namespace SliderLines;

Slider::Slider()
{
    SliderMetrics::ensureComputed();
}

// ---- harmonic series ----

void Slider::setFrequency(bool snap, float hz)
{
    fundamental = snapped(snap, hz);
    dirty = true;
}

void Slider::setFundamentalFromOvertone(int n, bool snap, float hz)
{
    fundamental = snapped(snap, hz) / float(n + 1);
    dirty = true;
}

void Slider::setFundamentalFromUndertone(int n, bool snap, float hz)
{
    fundamental = float(n + 1) * snapped(snap, hz);
    dirty = true;
}

void Slider::setNumOvertones(int n)
{
    numOvertones = std::clamp(n, 0, maxLineCount);
    dirty = true;
}

void Slider::setNumUndertones(int n)
{
    numUndertones = std::clamp(n, 0, maxLineCount);
    dirty = true;
}

void Slider::setNumOvertonesFromFrequency(float hz)
{
    // The largest k with k·f0 <= hz; the overtones are the multipliers 2..k.
    long long k = 0;
    if (fundamental > 0.0f && hz > 0.0f) {
        const double f0 = fundamental;
        k = (long long)std::min(std::floor(double(hz) / f0), double(maxLineCount) + 2.0);
        while (k >= 2 && double(k) * f0 > double(hz))
            --k;
        while (k <= maxLineCount && double(k + 1) * f0 <= double(hz))
            ++k;
    }
    setNumOvertones(int(std::max(0LL, k - 1)));
}

void Slider::setNumUndertonesFromFrequency(float hz)
{
    // The largest k with f0/k >= hz; the undertones are the divisors 2..k.
    long long k = 0;
    if (fundamental > 0.0f && hz > 0.0f) {
        const double f0 = fundamental;
        k = (long long)std::min(std::floor(f0 / double(hz)), double(maxLineCount) + 2.0);
        while (k >= 2 && f0 / double(k) < double(hz))
            --k;
        while (k <= maxLineCount && f0 / double(k + 1) >= double(hz))
            ++k;
    }
    setNumUndertones(int(std::max(0LL, k - 1)));
}

float Slider::lineFrequency(int number) const
{
    if (number > 0)
        return float(number + 1) * fundamental;
    if (number < 0)
        return fundamental / float(1 - number);
    return fundamental;
}

void Slider::swapUndertoneWithFundamental()
{
    const float f0 = fundamental;
    if (numUndertones <= 0) {
        if (numOvertones < 2 || overtoneLines.empty())
            return;
        const float top = overtoneLines.back().frequency;
        fundamental = top;
        numOvertones = 0;
        setNumUndertones(int(std::lround(top / f0)) - 1);
    } else {
        if (undertoneLines.empty())
            return;
        const float lowest = undertoneLines.back().frequency;
        fundamental = lowest;
        numUndertones = 0;
        setNumOvertones(int(std::lround(f0 / lowest)) - 1);
    }
    dirty = true;
}

float Slider::lowestFrequency() const
{
    if (numUndertones <= 0)
        return fundamental;
    return undertoneLines.empty() ? bottomLineFrequency() : undertoneLines.back().frequency;
}

// ---- lines and selection ----

Slider::LabelFlags Slider::applyOverrides(LabelFlags flags) const
{
    bool* const values[6] = {&flags.makeLabels,       &flags.showNoteName,       &flags.showFrequency,
                             &flags.hideMiddleLabels, &flags.showHarmonicNumber, &flags.drawOnlyUndertoneOctaves};
    for (int k = 0; k < 6; ++k) {
        if ((labelOverrides >> (2 * k)) & 1u)
            *values[k] = ((labelOverrides >> (2 * k + 1)) & 1u) != 0;
    }
    return flags;
}

void Slider::rebuildLines(const LabelFlags& given)
{
    const LabelFlags flags = applyOverrides(given);

    previousLines.clear();
    previousLines.reserve(undertoneLines.size() + overtoneLines.size());
    previousLines.insert(previousLines.end(), undertoneLines.rbegin(), undertoneLines.rend());
    previousLines.insert(previousLines.end(), overtoneLines.begin(), overtoneLines.end());
    overtoneLines.clear();
    undertoneLines.clear();

    const std::uint32_t normal = ColorTable::getRgb(normalLine);
    const std::uint32_t octave = ColorTable::getRgb(octaveLine);
    const std::uint32_t labelColour = ColorTable::getRgb(labelBackground);
    const LabelPlan fullPlan{flags.makeLabels, flags.showNoteName, flags.showFrequency, flags.showHarmonicNumber, true};

    int nextDivisor = 2;
    for (int i = 0; i < numUndertones; ++i) {
        const bool isOctave = i + 2 == nextDivisor;
        if (isOctave)
            nextDivisor *= 2;
        if (flags.drawOnlyUndertoneOctaves && !isOctave)
            continue;
        const bool outermost = flags.drawOnlyUndertoneOctaves ? 2 * i >= numUndertones - 1 : i == numUndertones - 1;
        LabelPlan plan = fullPlan;
        if (flags.hideMiddleLabels && !outermost)
            plan = {flags.makeLabels, false, false, true, false};
        undertoneLines.push_back(makeLine(-(i + 1), fundamental / float(i + 2), isOctave ? octave : normal, labelColour,
                                          dottedStyle, plan));
    }

    overtoneLines.reserve(std::size_t(numOvertones) + 1);
    overtoneLines.push_back(
        makeLine(0, fundamental, octave, ColorTable::getRgb(fundamentalLabelBackground), 0, fullPlan));
    int nextMultiplier = 2;
    for (int n = 1; n <= numOvertones; ++n) {
        const bool isOctave = n + 1 == nextMultiplier;
        if (isOctave)
            nextMultiplier *= 2;
        LabelPlan plan = fullPlan;
        if (flags.hideMiddleLabels && n != numOvertones)
            plan = {flags.makeLabels, false, false, flags.showHarmonicNumber, false};
        overtoneLines.push_back(makeLine(n, float(n + 1) * fundamental, isOctave ? octave : normal, labelColour,
                                         dottedStyle, plan));
    }

    selectedLines.clear();
    for (const Line& old : previousLines) {
        Line* line = findLine(old.harmonic);
        if (!line)
            continue;
        line->copyState(old);
        if (old.active)
            insertSorted(selectedLines, old.harmonic);
    }
    dirty = false;
}

Line* Slider::findLine(int number)
{
    return const_cast<Line*>(static_cast<const Slider*>(this)->findLine(number));
}

const Line* Slider::findLine(int number) const
{
    if (number >= 0)
        return std::size_t(number) < overtoneLines.size() ? &overtoneLines[std::size_t(number)] : nullptr;
    for (auto it = undertoneLines.rbegin(); it != undertoneLines.rend(); ++it) {
        if (it->harmonic == number)
            return &*it;
    }
    return nullptr;
}

void Slider::setLineSelected(Line& line, bool on)
{
    line.setActive(on);
    if (on) {
        insertSorted(selectedLines, line.harmonic);
    } else {
        const auto at = std::lower_bound(selectedLines.begin(), selectedLines.end(), line.harmonic);
        if (at != selectedLines.end() && *at == line.harmonic)
            selectedLines.erase(at);
    }
}

void Slider::clearLineSelection()
{
    auxLineNumbers.clear();
    selectedLines.clear();
    for (Line& line : overtoneLines)
        line.setActive(false);
    for (Line& line : undertoneLines)
        line.setActive(false);
}

void Slider::resetPlayMarks()
{
    for (Line& line : overtoneLines)
        line.highlightStamp = 0;
    for (Line& line : undertoneLines)
        line.highlightStamp = 0;
}

void Slider::clearMatchingFlags()
{
    for (Line& line : overtoneLines)
        line.textHighlighted = false;
    for (Line& line : undertoneLines)
        line.textHighlighted = false;
}

void Slider::collectLineFrequencies(std::vector<std::pair<float, Line*>>& list)
{
    for (Line& line : undertoneLines) {
        line.textHighlighted = false;
        list.emplace_back(line.frequency, &line);
    }
    for (Line& line : overtoneLines) {
        line.textHighlighted = false;
        list.emplace_back(line.frequency, &line);
    }
}

void Slider::collectMatchingLines(std::vector<Line*>& list)
{
    for (Line& line : undertoneLines) {
        if (line.textHighlighted)
            list.push_back(&line);
    }
    for (Line& line : overtoneLines) {
        if (line.textHighlighted)
            list.push_back(&line);
    }
}

void Slider::appendSelectedTones(int sliderIndex, std::vector<Tone>& tones) const
{
    for (int number : selectedLines) {
        if (const Line* line = findLine(number))
            tones.emplace_back(sliderIndex * 1000 + number + 1000, side(), line->frequency);
    }
}

void Slider::pinLabelFormat(const LabelFlags& flags)
{
    labelOverrides = (std::uint32_t(flags.makeLabels) * 2u + std::uint32_t(flags.showNoteName) * 8u
                      + std::uint32_t(flags.showFrequency) * 32u + std::uint32_t(flags.hideMiddleLabels) * 128u
                      + std::uint32_t(flags.showHarmonicNumber) * 512u
                      + std::uint32_t(flags.drawOnlyUndertoneOctaves) * 2048u)
                     | 0x555u;
    dirty = true;
}

void Slider::unpinLabelFormat()
{
    labelOverrides = 0;
    dirty = true;
}

// ---- time and position ----

void Slider::moveCentreTo(float x)
{
    const float width = right - left;
    left = x - width / 2.0f;
    right = left + width;
}

void Slider::moveLeftTo(float x)
{
    right += x - left;
    left = x;
}

void Slider::timesToPositions(const SliderTransform& transform)
{
    left = float(transform.toPosition(begin));
    right = float(transform.toPosition(end));
}

void Slider::positionsToTimes(const SliderTransform& transform)
{
    begin = float(transform.toTime(left));
    end = float(transform.toTime(right));
}

void Slider::dragEdge(const SliderTransform& transform, float position)
{
    if (edgeDrag == rightEdgeDrag) {
        right = position;
        if (right < left) {
            std::swap(left, right);
            edgeDrag = leftEdgeDrag;
        }
    } else if (edgeDrag == leftEdgeDrag) {
        left = position;
        if (left > right) {
            std::swap(left, right);
            edgeDrag = rightEdgeDrag;
        }
    } else {
        return;
    }
    positionsToTimes(transform);
}
