#include "Engine/session/SliderData.h"

#include "Engine/generator/Tone.h"
#include "Engine/session/NoteSliderHighlight.h"

#include <algorithm>
#include <cmath>

SliderData::SliderData()
{
    setNumSliders(0, false);
}

SliderData::SliderData(const XmlElement& element) : SliderData()
{
    readXML(element);
}

SliderData::SliderData(const SliderData& other) = default;
SliderData& SliderData::operator=(const SliderData& other) = default;
SliderData::~SliderData() = default;

std::string SliderData::getElementName() const
{
    return elementName;
}

Slider::LabelFlags SliderData::labelFlags() const
{
    Slider::LabelFlags flags;
    flags.makeLabels = makeLabels;
    flags.showNoteName = showNoteName;
    flags.showFrequency = showFrequency;
    flags.hideMiddleLabels = hideMiddleLabels;
    flags.showHarmonicNumber = true;
    flags.drawOnlyUndertoneOctaves = drawOnlyUndertoneOctaves;
    return flags;
}

int SliderData::countedEnd() const
{
    const int size = int(sliders.size());
    return temporal ? size : std::clamp(numSliders, 0, size);
}

int SliderData::visibleLimit() const
{
    return std::clamp(endVisible, 0, int(sliders.size()));
}

void SliderData::markSlidersDirty()
{
    for (Slider& slider : sliders)
        slider.dirty = true;
}

void SliderData::rebuildKeepingDirty(Slider& slider)
{
    // The lines are needed now (matching lines, hits during a drag); the labels are measured by
    // the next drawing pass, which still sees the slider as dirty.
    slider.rebuildLines(labelFlags());
    slider.dirty = true;
}

// ---- counting and layout ----

void SliderData::setNumSliders(int n, bool force)
{
    if (!(temporal ? force : force || n != numSliders))
        return;
    n = std::clamp(n, 0, std::max(0, maxSliders));
    numSliders = n;
    const std::size_t before = sliders.size();
    sliders.resize(std::size_t(n));
    for (std::size_t i = before; i < sliders.size(); ++i) {
        sliders[i].begin = float(i);
        sliders[i].end = float(i + 1);
    }
    firstVisible = 0;
    endVisible = n;
    const Slider::LabelFlags flags = labelFlags();
    for (Slider& slider : sliders)
        slider.rebuildLines(flags);
    updateMatchingLines();
    if (n > 0) {
        transform.setRange(sliders.front().begin, sliders.back().end);
        updatePositions();
    }
    layoutDirty = 1;
    markSlidersDirty();
}

bool SliderData::computeLayout(double begin, double end, const std::pair<int, int>* frames, bool force)
{
    visibleBegin = begin;
    visibleEnd = end;
    if (!force && (!temporal || (frames && *frames == visibleFrames)))
        return false;
    visibleFrames = frames ? *frames : std::pair<int, int>{0, 0};
    transform.setRange(begin, end);

    const float rangeBegin = float(begin);
    const float rangeEnd = float(end);
    const int size = int(sliders.size());
    int first = 0;
    while (first < size && sliders[std::size_t(first)].begin < rangeBegin)
        ++first;
    while (first > 0 && sliders[std::size_t(first - 1)].end > rangeBegin)
        --first;
    int last = 0;
    while (last < size && sliders[std::size_t(last)].begin < rangeEnd)
        ++last;
    firstVisible = first;
    endVisible = last;
    updatePositions();
    updateMatchingLines();
    return true;
}

void SliderData::updatePositions()
{
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i)
        sliders[std::size_t(i)].timesToPositions(transform);
}

void SliderData::markAllDirty()
{
    layoutDirty = 1;
    for (int i = 0; i < countedEnd(); ++i)
        sliders[std::size_t(i)].dirty = true;
}

void SliderData::syncCount()
{
    numSliders = int(sliders.size());
    firstVisible = 0;
    endVisible = numSliders;
    normalize();
}

void SliderData::resizeToCount()
{
    sliders.resize(std::size_t(std::max(0, numSliders)));
}

void SliderData::sortSliders()
{
    std::stable_sort(sliders.begin(), sliders.end(), [](const Slider& a, const Slider& b) { return a.begin < b.begin; });
}

void SliderData::clearMatchingFlags()
{
    for (Slider& slider : sliders)
        slider.clearMatchingFlags();
}

void SliderData::normalize()
{
    sortSliders();
    updateSelectedSliders();
    computeLayout(visibleBegin, visibleEnd, nullptr, false);
    layoutDirty = 1;
    markSlidersDirty();
    updateMatchingLines();
}

// ---- queries ----

Slider* SliderData::getSlider(int i)
{
    return i >= 0 && i < numSliders && i < int(sliders.size()) ? &sliders[std::size_t(i)] : nullptr;
}

int SliderData::sliderIndexAt(float position) const
{
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i) {
        const Slider& slider = sliders[std::size_t(i)];
        if (slider.left <= position && position <= slider.right)
            return i;
    }
    return -1;
}

Slider* SliderData::getSelectedSlider()
{
    return getSlider(focusSlider);
}

std::pair<double, double> SliderData::getSliderTimeRange(const Slider& slider) const
{
    if (temporal)
        return {slider.begin, slider.end};
    const double middle = (visibleBegin + visibleEnd) / 2.0;
    const double span = visibleEnd - visibleBegin;
    return {middle + span * (slider.left - 0.5), middle + span * (slider.right - 0.5)};
}

double SliderData::getEndTime() const
{
    if (!temporal && !parkedSliders.empty())
        return parkedSliders.back().end;
    return sliders.empty() ? 0.0 : sliders.back().end;
}

int SliderData::indexOf(const Slider* slider) const
{
    if (!slider || sliders.empty() || slider < sliders.data() || slider >= sliders.data() + sliders.size())
        return -1;
    return int(slider - sliders.data());
}

Slider* SliderData::hoveredSlider()
{
    return hoveredIndex >= 0 && hoveredIndex < int(sliders.size()) ? &sliders[std::size_t(hoveredIndex)] : nullptr;
}

Slider* SliderData::neighbourSlider(const Slider* slider, bool preferPrevious, int* index)
{
    const int self = indexOf(slider);
    int found = -1;
    if (sliders.size() >= 2 && self >= 0) {
        const Slider* focus = getSelectedSlider();
        if (sliders.size() == 2)
            found = 1 - self;
        else if (preferPrevious && self > 0)
            found = self - 1;
        else if (focus && focus != slider)
            found = focusSlider;
        else
            found = self > 0 ? self - 1 : 1;
    }
    if (index)
        *index = found;
    return found >= 0 ? &sliders[std::size_t(found)] : nullptr;
}

// ---- focus line ----

void SliderData::setFocus(const SliderHit& hit)
{
    clearFocus();
    focusSlider = hit.sliderIndex;
    focusLine = hit.lineNumber;
    if (Slider* slider = getSlider(focusSlider)) {
        if (Line* line = slider->findLine(focusLine))
            line->focused = true;
    }
}

void SliderData::clearFocus()
{
    if (Slider* slider = getSlider(focusSlider)) {
        if (Line* line = slider->findLine(focusLine))
            line->focused = false;
    }
}

void SliderData::moveFocusLine(int direction)
{
    Slider* slider = getSlider(focusSlider);
    if (!slider)
        return;
    clearFocus();
    focusLine += direction == 1 ? 1 : -1;
    if (focusLine > slider->numOvertones)
        focusLine = -slider->numUndertones;
    else if (focusLine < -slider->numUndertones)
        focusLine = slider->numOvertones;
    if (Line* line = slider->findLine(focusLine))
        line->focused = true;
}

void SliderData::moveFocusToNeighbourSlider(int direction)
{
    clearFocus();
    const int count = countedEnd();
    if (count <= 0)
        return;
    if (focusSlider < 0 || focusSlider >= count)
        focusSlider = direction == 1 ? 0 : count - 1;
    else
        focusSlider = (focusSlider + (direction == 1 ? 1 : count - 1)) % count;
    Slider& slider = sliders[std::size_t(focusSlider)];
    if (focusLine > 0)
        focusLine = slider.numOvertones;
    else if (focusLine < 0 && !slider.findLine(focusLine))
        focusLine = slider.numOvertones;
    if (focusLine > slider.numOvertones)
        focusLine = -slider.numUndertones;
    if (Line* line = slider.findLine(focusLine))
        line->focused = true;
}

Line* SliderData::validateFocus()
{
    Slider* slider = getSlider(focusSlider);
    if (!slider)
        return nullptr;
    if (focusLine > slider->numOvertones)
        focusLine = -slider->numUndertones;
    else if (focusLine < -slider->numUndertones)
        focusLine = slider->numOvertones;
    Line* line = slider->findLine(focusLine);
    if (line)
        line->focused = true;
    return line;
}

Line* SliderData::getFocusLine()
{
    Slider* slider = getSlider(focusSlider);
    Line* line = slider ? slider->findLine(focusLine) : nullptr;
    return line && line->focused ? line : nullptr;
}

void SliderData::setFocusPlaying(bool on)
{
    focusPlaying = on;
    noteSliderHighlightFlags.focusedLines = on;
}

void SliderData::setSelectionPlaying(bool on)
{
    selectionPlaying = on;
    noteSliderHighlightFlags.activeLines = on;
}

// ---- tones ----

void SliderData::collectSelectedTones(std::vector<Tone>& tones) const
{
    tones.clear();
    for (int i = 0; i < countedEnd(); ++i)
        sliders[std::size_t(i)].appendSelectedTones(i, tones);
}

bool SliderData::collectPlayingTones(int mode, std::vector<Tone>& tones)
{
    if (mode != 1)
        return false;
    tones.clear();
    if (selectionPlaying)
        collectSelectedTones(tones);
    if (focusPlaying) {
        if (const Line* line = getFocusLine())
            tones.emplace_back(numSliders * 1000 + line->harmonic + 1000, sliders[std::size_t(focusSlider)].side(),
                               line->frequency);
    }
    return true;
}

float SliderData::getLineFrequency(const SliderHit& hit)
{
    return hit.slider ? hit.slider->lineFrequency(hit.lineNumber) : 0.0f;
}

Tone SliderData::getLineTone(const SliderHit& hit)
{
    const Line* line = hit.getLine();
    if (!line)
        return Tone();
    return Tone(hit.sliderIndex * 1000 + hit.lineNumber + 1000, hit.slider->side(), line->frequency);
}

void SliderData::resetPlayMarks()
{
    noteSliderHighlightStamp = 1;
    for (Slider& slider : sliders)
        slider.resetPlayMarks();
}

// ---- matching lines ----

void SliderData::updateMatchingLines()
{
    // Lines closer than this (Hz) sound as one: the eye cannot tell them apart either.
    constexpr float tolerance = 0.1f;
    static bool running = false;
    static std::vector<std::pair<float, Line*>> lines; // reused scratch list
    if (running)
        return;
    running = true;
    lines.clear();
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i)
        sliders[std::size_t(i)].collectLineFrequencies(lines);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::pair<float, Line*>& a, const std::pair<float, Line*>& b) { return a.first < b.first; });
    std::size_t i = 0;
    while (i < lines.size()) {
        std::size_t j = i + 1;
        while (j < lines.size() && std::fabs(lines[j].first - lines[i].first) < tolerance)
            ++j;
        if (j - i >= 2) {
            for (std::size_t k = i; k < j; ++k)
                lines[k].second->textHighlighted = true;
            i = j;
        } else {
            ++i;
        }
    }
    lines.clear();
    running = false;
}
