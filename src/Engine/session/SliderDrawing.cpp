// Slider: label sizes, line pixels, label layout, handles and note bars of one slider.
#include "Engine/session/Slider.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FilterDrawContext.h"
#include "Engine/session/NoteBarTransform.h"
#include "Engine/session/SliderMetrics.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteLabelFormat.h"

#include <algorithm>

namespace SliderLabelLayout {

constexpr int selectedFill = 1;       // "Selected"
constexpr int sizerHandleFill = 45;   // "Sizer Handle Fill"
constexpr int activeHandleFill = 46;  // "Active Handle Fill"
constexpr int sizerHandleFrame = 47;  // "Sizer Handle Frame"
/// labelOverrides bit that keeps the labels of a slider from being shortened against each other.
constexpr std::uint32_t noShorteningBit = 1u << 6;

/// A label box in layout coordinates: t along the time axis (from the slider's start edge), u
/// along the frequency axis with higher frequencies toward smaller u. t1 and u1 are exclusive.
struct Box
{
    int t0 = 0;
    int u0 = 0;
    int t1 = 0;
    int u1 = 0;
    bool placed = false;
};

/// How layout coordinates map onto the pane.
struct Frame
{
    const DeviceContext& dc;
    int pane;
    bool horizontalTime;

    int u(const Line& line) const
    {
        const int p = line.pixel[std::size_t(pane)];
        return horizontalTime ? p : -p;
    }
    QRect rect(const Box& box) const
    {
        if (horizontalTime)
            return QRect(QPoint(box.t0, box.u0), QPoint(box.t1 - 1, box.u1 - 1));
        return QRect(QPoint(-box.u1, box.t0), QPoint(-box.u0 - 1, box.t1 - 1));
    }
};

/// The two parts of a line beside its label: from the slider's start edge to the box, and from
/// the box to the slider's end edge (positions along the time axis).
void drawSegments(DeviceContext& dc, const Slider& slider, const Line& line, const Box* box)
{
    const auto segment = [&](float from, float to) {
        if (to > from)
            dc.toPixelFrequency(0, std::uint32_t(line.getTextColor()), from, to - from, line.frequency);
    };
    if (!box) {
        segment(slider.left, slider.right);
        return;
    }
    const float a = float(dc.timePosition(box->t0));
    const float b = float(dc.timePosition(box->t1));
    segment(slider.left, std::min(std::min(a, b), slider.right));
    segment(std::max(std::max(a, b), slider.left), slider.right);
}

} // namespace SliderLabelLayout

void Slider::measureLabels(DeviceContext& dc, bool showNoteName, bool showFrequency)
{
    char buffer[noteLabelBufferSize];
    const int number = numUndertones == 0 ? numOvertones : -std::max(numOvertones, numUndertones);
    int length = formatNoteLabel(true, showNoteName, showFrequency, number, buffer, true, topLineFrequency(), 0.0f, -1);
    const QSize full = dc.textSize(buffer, length, 1);
    labelWidth = full.width();
    labelHeight = full.height();
    length = formatNoteLabel(true, false, false, number, buffer, false, topLineFrequency(), 0.0f, -1);
    const QSize numberOnly = dc.textSize(buffer, length, 0);
    shortLabelWidth = numberOnly.width();
    shortLabelHeight = numberOnly.height();
}

void Slider::computeLinePixels(DeviceContext& dc)
{
    const std::size_t pane = dc.paneIndex == 1 ? 1 : 0;
    for (Line& line : overtoneLines)
        line.pixel[pane] = dc.frequencyToPixel(line.frequency);
    for (Line& line : undertoneLines)
        line.pixel[pane] = dc.frequencyToPixel(line.frequency);
}

void Slider::drawLabels(DeviceContext& dc)
{
    using namespace SliderLabelLayout;
    const SliderMetrics& metrics = SliderMetrics::get();
    const Frame frame{dc, dc.paneIndex == 1 ? 1 : 0, dc.frequencyVertical};
    const std::size_t pane = std::size_t(frame.pane);

    const int edgeA = dc.timePixel(left);
    const int edgeB = dc.timePixel(right);
    const int tStart = std::min(edgeA, edgeB) + metrics.labelMargin;
    const int tEnd = std::max(edgeA, edgeB) - metrics.labelMargin;
    // With a horizontal time axis a full label never reaches beyond the slider.
    const long long fullWidth =
        frame.horizontalTime ? std::max(0LL, std::min<long long>(labelWidth, tEnd - tStart)) : labelWidth;
    const bool mayShorten = (labelOverrides & noShorteningBit) == 0;

    Line* focusLine = nullptr;
    const auto boxFor = [&](const Line& line, bool bold) {
        int w = int(line.shown ? fullWidth : shortLabelWidth);
        const int h = int(line.shown ? labelHeight : shortLabelHeight);
        if (line.rangeIndex != -1)
            w = std::max(w, dc.textHeight(line.label, bold ? 1 : 0).width());
        Box box;
        box.u0 = frame.u(line) - h / 2;
        box.u1 = box.u0 + h;
        box.t1 = w; // the width until the box is placed
        return box;
    };
    const auto place = [&](Box& box, int t0) {
        const int w = box.t1;
        box.t0 = t0;
        box.t1 = t0 + w;
        box.placed = true;
    };
    const auto fits = [&](const Box& last, const Box& box) { return last.t1 + 1 + box.t1 + 1 < tEnd; };
    const auto finish = [&](Line& line, const Box& box, bool bold) {
        line.labelRect[pane] = frame.rect(box);
        if (line.focused) {
            focusLine = &line;
        } else {
            int position = 0;
            dc.drawText(line.labelRect[pane], &position, line.label, std::uint32_t(line.getColor()), false, true, bold);
            line.labelImagePosition = position;
            line.labelImageOrigin = dc.lastLabelOrigin();
        }
        drawSegments(dc, *this, line, &box);
    };

    // Overtones, fundamental first, upward.
    static std::vector<Box> overBoxes; // reused scratch list; the pass is not re-entered
    overBoxes.assign(overtoneLines.size(), Box());
    const Box* lastPlaced = nullptr;
    for (std::size_t k = 0; k < overtoneLines.size(); ++k) {
        Line& line = overtoneLines[k];
        if (line.label.isEmpty()) {
            drawSegments(dc, *this, line, nullptr);
            continue;
        }
        Box box = boxFor(line, k == 0);
        const bool overlaps = lastPlaced && box.u1 > lastPlaced->u0;
        place(box, k > 0 && overlaps && fits(*lastPlaced, box) ? lastPlaced->t1 + 1 : tStart);
        if (mayShorten && !line.focused) {
            for (std::size_t j = k; j-- > 0;) {
                const Box& earlier = overBoxes[j];
                if (!earlier.placed)
                    continue;
                if (earlier.u0 > box.u1)
                    break;
                if (earlier.t0 <= box.t0 && earlier.t1 >= box.t1) {
                    if (earlier.u0 < box.u1)
                        box.u1 = earlier.u0;
                    break;
                }
            }
        }
        overBoxes[k] = box;
        lastPlaced = &overBoxes[k];
        finish(line, box, k == 0);
    }

    // Undertones, downward.
    static std::vector<Box> underBoxes;
    underBoxes.assign(undertoneLines.size(), Box());
    const Box* previous = !overBoxes.empty() && overBoxes[0].placed ? &overBoxes[0] : nullptr;
    bool first = true;
    for (std::size_t i = 0; i < undertoneLines.size(); ++i) {
        Line& line = undertoneLines[i];
        if (line.label.isEmpty()) {
            drawSegments(dc, *this, line, nullptr);
            continue;
        }
        Box box = boxFor(line, false);
        const bool overlaps = previous && previous->u1 > box.u0;
        place(box, lastPlaced && overlaps && fits(*lastPlaced, box) ? lastPlaced->t1 + 1 : tStart);
        if (mayShorten && !line.focused && !first) {
            for (std::size_t j = i; j-- > 0;) {
                const Box& earlier = underBoxes[j];
                if (!earlier.placed)
                    continue;
                if (earlier.u1 < box.u0)
                    break;
                if (earlier.t0 <= box.t0 && earlier.t1 >= box.t1) {
                    if (earlier.u1 > box.u0)
                        box.u0 = earlier.u1;
                    break;
                }
            }
        }
        underBoxes[i] = box;
        lastPlaced = previous = &underBoxes[i];
        first = false;
        finish(line, box, false);
    }

    // The focused label last, highlighted, so that it lies on top of its neighbours.
    if (focusLine) {
        int position = 0;
        dc.drawText(focusLine->labelRect[pane], &position, focusLine->label, std::uint32_t(focusLine->getColor()), true,
                    true, focusLine->harmonic == 0);
        focusLine->labelImagePosition = position;
        focusLine->labelImageOrigin = dc.lastLabelOrigin();
        drawnFocusLine = lastFocusLine = focusLine->harmonic;
    } else {
        drawnFocusLine = lastFocusLine;
    }
    drawnSelection = selectedLines;
    dc.resetClip();
}

void Slider::drawHandles(DeviceContext& dc, float limitPreview)
{
    float top = overtoneLines.empty() ? fundamental : overtoneLines.back().frequency;
    float bottom = undertoneLines.empty() ? fundamental : undertoneLines.back().frequency;
    if (limitPreview > 0.0f) {
        if (limitPreview > fundamental)
            top = limitPreview;
        else
            bottom = limitPreview;
    }
    const int pane = dc.paneIndex == 1 ? 1 : 0;
    const int offset = int(labelHeight / 2) + SliderMetrics::get().handleGap;
    handleRect(OvertoneHandle, pane) = dc.markerRect(offset, 0, (left + right) / 2.0f, top);
    drawBottomHandleAndBox(dc, bottom);
}

void Slider::drawBottomHandleAndBox(DeviceContext& dc, float frequency)
{
    using namespace SliderLabelLayout;
    const int pane = dc.paneIndex == 1 ? 1 : 0;
    const float centre = (left + right) / 2.0f;
    const int offset = int(labelHeight / 2) + SliderMetrics::get().handleGap;
    handleRect(UndertoneHandle, pane) = dc.markerRect(-offset, 1, centre, frequency);

    const bool edgeActive = edgeDrag != 0;
    const int style = edgeActive || (interactionFlags & 4u) ? 2 : 1;
    const int fill = edgeActive ? activeHandleFill : selected ? selectedFill : sizerHandleFill;
    const QRect box = dc.toPixelRect(-SliderMetrics::get().boxOffset, style, ColorTable::getRgb(fill),
                                     ColorTable::getRgb(sizerHandleFrame), centre, frequency);
    handleRect(RepositionBox, pane) = box;
    boxExtent[std::size_t(pane)] =
        dc.frequencyVertical ? std::make_pair(box.left(), box.right()) : std::make_pair(box.top(), box.bottom());
}

void Slider::drawNoteBars(FilterDrawContext& context, const NoteBarTransform& transform, bool highlighted) const
{
    if (highlighted) {
        context.setFillColor(250, 250, 255, 250);
        context.setLineColor(250, 250, 255, 160);
    } else {
        context.setFillColor(210, 200, 200, 160);
        context.setLineColor(210, 200, 200, 128);
    }
    const float x0 = float(transform.timeToX(begin));
    const float x1 = std::max(float(transform.timeToX(end)), x0 + 0.5f);
    const auto bar = [&](float frequency) {
        const float y = float(transform.frequencyToY(frequency));
        context.drawRect(x0, y - 2.0f, x1, y + 2.0f);
    };
    bar(fundamental);
    if (numOvertones > 0)
        bar(topLineFrequency());
}
