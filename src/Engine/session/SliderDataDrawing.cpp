// SliderData: hit testing, snapping and drawing of the visible sliders of a pane.
#include "Engine/session/SliderData.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/session/NoteSliderHighlight.h"
#include "Engine/session/SliderMetrics.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>

namespace SliderDataDrawing {

constexpr int normalLine = 42;              // "Normal Line"
constexpr int noteBoundary = 48;            // "Note Boundary"
constexpr int highlightedNoteBoundary = 49; // "Highlighted Note Boundary"
constexpr std::uint32_t boundaryStyle = 0x80000000u;
/// Start value of the nearest-edge searches: farther than any position.
constexpr double noEdge = 1000.0;

/// The value of `edges` nearest `position`, with its distance (noEdge when there is none).
std::pair<double, double> nearestEdge(const std::vector<float>& edges, double position)
{
    double best = position;
    double distance = noEdge;
    for (float edge : edges) {
        const double d = std::fabs(edge - position);
        if (d < distance) {
            distance = d;
            best = edge;
        }
    }
    return {best, distance};
}

/// A distance along the time axis in whole pixels.
int pixelsAlongTime(const DeviceContext& dc, double distance)
{
    return NoteMath::roundToInt(distance * dc.timeAxisExtent());
}

} // namespace SliderDataDrawing

SliderHit SliderData::hitTest(QPoint point, const DeviceContext& dc)
{
    double timeFraction;
    int frequencyPixel;
    int timePixel;
    if (dc.frequencyVertical) {
        timeFraction = dc.width > 0 ? double(point.x()) / dc.width : 0.0;
        frequencyPixel = point.y();
        timePixel = point.x();
    } else {
        timeFraction = dc.height > 0 ? double(point.y()) / dc.height : 0.0;
        if (dc.inverted)
            timeFraction = 1.0 - timeFraction;
        frequencyPixel = point.x();
        timePixel = point.y();
    }
    SliderHit best;
    bool found = false;
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i) {
        Slider& slider = sliders[std::size_t(i)];
        if (slider.left > timeFraction)
            break;
        const SliderHit hit = slider.hitTest(i, dc, timeFraction, point, frequencyPixel, timePixel);
        if (!hit.slider)
            continue;
        if (hit.distance == 0)
            return hit;
        if (!found || hit.distance < best.distance) {
            best = hit;
            found = true;
        }
    }
    return best;
}

void SliderData::hitEdges(QPoint point, const DeviceContext& dc)
{
    const int timePixel = dc.frequencyVertical ? point.x() : point.y();
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i)
        sliders[std::size_t(i)].hitEdge(dc, timePixel);
}

float SliderData::snapEdge(const DeviceContext& dc, float position)
{
    static bool running = false;
    static std::vector<float> edges; // reused scratch list
    if (running)
        return position;
    running = true;
    edges.clear();
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i) {
        const Slider& slider = sliders[std::size_t(i)];
        if (slider.edgeDrag == 0) {
            edges.push_back(slider.left);
            edges.push_back(slider.right);
        }
    }
    const auto [value, distance] = SliderDataDrawing::nearestEdge(edges, position);
    running = false;
    if (SliderDataDrawing::pixelsAlongTime(dc, distance) <= SliderMetrics::get().hitTolerance)
        return float(value);
    return position;
}

bool SliderData::snapSliderToEdges(Slider& slider, const DeviceContext& dc)
{
    static bool running = false;
    static std::vector<float> edges; // reused scratch list
    if (running)
        return false;
    running = true;
    edges.clear();
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i) {
        const Slider& other = sliders[std::size_t(i)];
        if (&other == &slider || other.selected)
            continue;
        edges.push_back(other.left);
        edges.push_back(other.right);
    }
    const auto [leftValue, leftDistance] = SliderDataDrawing::nearestEdge(edges, slider.left);
    const auto [rightValue, rightDistance] = SliderDataDrawing::nearestEdge(edges, slider.right);
    running = false;
    const double tolerance = SliderMetrics::get().hitTolerance;
    const int leftPixels = SliderDataDrawing::pixelsAlongTime(dc, leftDistance);
    const int rightPixels = SliderDataDrawing::pixelsAlongTime(dc, rightDistance);
    const float width = slider.right - slider.left;
    if (rightPixels < leftPixels && rightPixels <= tolerance) {
        slider.right = float(rightValue);
        slider.left = slider.right - width;
        return true;
    }
    if (leftPixels <= tolerance) {
        slider.left = float(leftValue);
        slider.right = slider.left + width;
        return true;
    }
    return false;
}

void SliderData::prepareDrawing(DeviceContext& dc)
{
    const bool all = dc.converter && dc.converter->isChanged();
    const Slider::LabelFlags flags = labelFlags();
    for (int i = 0; i < countedEnd(); ++i) {
        Slider& slider = sliders[std::size_t(i)];
        if (!slider.dirty && !all)
            continue;
        slider.rebuildLines(flags);
        const Slider::LabelFlags shown = slider.applyOverrides(flags);
        slider.measureLabels(dc, shown.showNoteName, shown.showFrequency);
    }
    if (dc.converter)
        dc.converter->setChanged(false);
}

void SliderData::drawLinesAndLabels(DeviceContext& dc, bool flag)
{
    (void)flag;
    if (!showSliders)
        return;
    timeAxisPixels = dc.timeAxisExtent();
    const Slider::LabelFlags flags = labelFlags();
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i) {
        Slider& slider = sliders[std::size_t(i)];
        if (slider.dirty) {
            slider.rebuildLines(flags);
            const Slider::LabelFlags shown = slider.applyOverrides(flags);
            slider.measureLabels(dc, shown.showNoteName, shown.showFrequency);
        }
        slider.computeLinePixels(dc);
    }
    dc.clearSink();
    dc.setLineWidth(ColorTable::getWidth(SliderDataDrawing::normalLine));
    dc.resetLabelLayout();
    drawLabelsOnly(dc);
}

void SliderData::drawLabelsOnly(DeviceContext& dc)
{
    noteSliderHighlightFlags.activeLines = isCurrentSession && selectionPlaying;
    noteSliderHighlightFlags.focusedLines = isCurrentSession && focusPlaying;
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i)
        sliders[std::size_t(i)].drawLabels(dc);
}

void SliderData::drawSliders(DeviceContext& dc)
{
    if (!showSliders)
        return;
    const std::uint32_t boundary = ColorTable::getRgb(
        highlightNoteBoundaries ? SliderDataDrawing::highlightedNoteBoundary : SliderDataDrawing::noteBoundary);
    const int last = visibleLimit();
    for (int i = std::max(0, firstVisible); i < last; ++i) {
        Slider& slider = sliders[std::size_t(i)];
        slider.drawHandles(dc, i == hoveredIndex ? limitPreview : 0.0f);
        if (slider.left > 0.0f && slider.left < 1.0f)
            dc.drawLines(SliderDataDrawing::boundaryStyle, boundary, slider.left);
        // Touching sliders share one boundary: the next slider's left edge draws it.
        const bool touchesNext = i + 1 < last && std::fabs(sliders[std::size_t(i + 1)].left - slider.right) <= 1e-6f;
        if (slider.right > 0.0f && slider.right < 1.0f && !touchesNext)
            dc.drawLines(SliderDataDrawing::boundaryStyle, boundary, slider.right);
    }
}

void SliderData::drawNoteBars(FilterDrawContext& context, const NoteBarTransform& noteBars) const
{
    if (!temporal)
        return;
    for (const Slider& slider : sliders)
        slider.drawNoteBars(context, noteBars, true);
}

void SliderData::collectNoteLines(bool on, DeviceContext& dc, std::vector<std::pair<QPoint, QPoint>>& lines)
{
    if (!on || !dc.converter)
        return;
    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    const double a = dc.converter->pixelToFrequency(dc.converter->getPixelOrigin());
    const double b = dc.converter->pixelToFrequency(dc.converter->getPixelEnd());
    const int lowest = notes.getNoteIndex(std::min(a, b), false);
    const int highest = notes.getNoteIndex(std::max(a, b), false);
    for (int note = lowest; note <= highest; ++note) {
        const float frequency = float(notes.getNoteFrequency(note));
        lines.emplace_back(dc.toPixel(0.0f, frequency), dc.toPixel(1.0f, frequency));
    }
}
