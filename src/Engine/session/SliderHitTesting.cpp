// Slider: what a pointer position hits on one slider.
#include "Engine/session/Slider.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/session/SliderMetrics.h"

#include <cstdlib>

namespace SliderHitTesting {

/// Farther than any line can be: the fundamental of a slider far off the pane.
constexpr int farAway = 10000;

/// The line of `lines` nearest the pixel, walking from the first while the next is not farther
/// (ties go to the later line). Answers its index, -1 for an empty list.
int nearestInList(const std::vector<Line>& lines, int pane, int frequencyPixel, int& bestDistance)
{
    if (lines.empty())
        return -1;
    const auto distanceOf = [&](std::size_t i) {
        return std::abs(lines[i].pixel[std::size_t(pane)] - frequencyPixel);
    };
    std::size_t best = 0;
    int distance = distanceOf(0);
    while (best + 1 < lines.size() && distanceOf(best + 1) <= distance) {
        ++best;
        distance = distanceOf(best);
    }
    bestDistance = distance;
    return int(best);
}

} // namespace SliderHitTesting

SliderHit Slider::nearestLine(int index, const DeviceContext& dc, int frequencyPixel)
{
    using SliderHitTesting::farAway;
    const int pane = dc.paneIndex == 1 ? 1 : 0;
    SliderHit hit;
    int overtoneDistance = farAway;
    int overtone = -1;
    if (!overtoneLines.empty()
        && std::abs(overtoneLines.front().pixel[std::size_t(pane)] - frequencyPixel) <= farAway)
        overtone = SliderHitTesting::nearestInList(overtoneLines, pane, frequencyPixel, overtoneDistance);

    int undertone = -1;
    int undertoneDistance = farAway;
    if (!undertoneLines.empty()
        && std::abs(undertoneLines.front().pixel[std::size_t(pane)] - frequencyPixel) <= overtoneDistance)
        undertone = SliderHitTesting::nearestInList(undertoneLines, pane, frequencyPixel, undertoneDistance);

    if (undertone >= 0) {
        hit.init(index, this, 0, &undertoneLines[std::size_t(undertone)]);
        hit.distance = undertoneDistance;
    } else if (overtone >= 0) {
        hit.init(index, this, 0, &overtoneLines[std::size_t(overtone)]);
        hit.distance = overtoneDistance;
    } else {
        hit.set(index, this, 0, 0, farAway);
    }
    hit.code = 0;
    return hit;
}

SliderHit Slider::hitTest(int index, const DeviceContext& dc, double timeFraction, QPoint point, int frequencyPixel,
                          int timePixel)
{
    const double tolerance = SliderMetrics::get().hitTolerance;
    const int pane = dc.paneIndex == 1 ? 1 : 0;
    SliderHit hit;
    if (timeFraction < left || timeFraction > right) {
        hit.set(index, nullptr, 0, 1, 0);
        return hit;
    }
    const int leftDistance = std::abs(dc.timePixel(left) - timePixel);
    if (leftDistance <= tolerance) {
        hit.set(index, this, 0, leftEdgeDrag, leftDistance);
        return hit;
    }
    const int rightDistance = std::abs(dc.timePixel(right) - timePixel);
    if (rightDistance <= tolerance) {
        hit.set(index, this, 0, rightEdgeDrag, rightDistance);
        return hit;
    }
    if (handleRect(RepositionBox, pane).contains(point)) {
        hit.set(index, this, -numUndertones, 6, 0);
        return hit;
    }
    if (handleRect(OvertoneHandle, pane).contains(point)) {
        hit.set(index, this, numOvertones, 7, 0);
        return hit;
    }
    if (handleRect(UndertoneHandle, pane).contains(point)) {
        hit.set(index, this, -numUndertones, 8, 0);
        return hit;
    }
    SliderHit nearest = nearestLine(index, dc, frequencyPixel);
    const Line* line = nearest.getLine();
    if (line && line->labelRect[std::size_t(pane)].contains(point)) {
        nearest.code = 2;
        nearest.distance = 0;
        return nearest;
    }
    if (line && nearest.distance <= tolerance) {
        nearest.code = 3;
        return nearest;
    }
    hit.set(index, nullptr, 0, 0, 0);
    return hit;
}

void Slider::hitEdge(const DeviceContext& dc, int timePixel)
{
    const double tolerance = SliderMetrics::get().hitTolerance;
    if (std::abs(dc.timePixel(left) - timePixel) <= tolerance)
        edgeDrag = leftEdgeDrag;
    else if (std::abs(dc.timePixel(right) - timePixel) <= tolerance)
        edgeDrag = rightEdgeDrag;
    else
        edgeDrag = 0;
}
