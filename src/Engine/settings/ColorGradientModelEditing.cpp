// Editing operations of a colour map's stop list (gradient editor and colour-map page).
#include "Engine/settings/ColorGradientModel.h"

#include "Engine/settings/ColorGradientRounding.h"

#include <cstdlib>

namespace ColorGradientModelEditing {

bool isEndStop(const ColorGradientStop& stop)
{
    return stop.pos == 0.0f || stop.pos == 1.0f;
}

void copyColor(ColorGradientStop& to, const ColorGradientStop& from)
{
    to.r = from.r;
    to.g = from.g;
    to.b = from.b;
}

} // namespace ColorGradientModelEditing

std::list<ColorGradientStop>::iterator ColorGradientModel::iteratorOf(const ColorGradientStop* stop)
{
    for (auto it = stops.begin(); it != stops.end(); ++it) {
        if (&*it == stop)
            return it;
    }
    return stops.end();
}

ColorGradientStop* ColorGradientModel::findStopAt(const QPoint& point)
{
    if (useGenerator)
        return nullptr;
    ColorGradientStop* best = nullptr;
    int bestDistance = 1000;
    for (ColorGradientStop& stop : stops) {
        if (point.x() < stop.x0 || point.x() > stop.x1 || point.y() < stop.y0 || point.y() > stop.y1)
            continue;
        const int distance = std::abs(stop.centre - point.y());
        if (distance < bestDistance) {
            best = &stop;
            bestDistance = distance;
        }
    }
    return best;
}

ColorGradientStop* ColorGradientModel::stopAtOrNew(const QPoint& point, double x)
{
    if (useGenerator)
        return nullptr;
    if (ColorGradientStop* found = findStopAt(point))
        return found;
    stops.emplace_back(static_cast<float>(x), colorAt(x));
    selectedStop = &stops.back();
    return selectedStop;
}

void ColorGradientModel::moveSelectedStop(double x)
{
    using namespace ColorGradientModelEditing;
    if (selectedStop == nullptr)
        return;
    const bool outside = x >= 1.0 || x <= 0.0;
    ColorGradientStop& dragged = *selectedStop;

    if (isEndStop(dragged)) {
        // End stops never move: dragging one inside leaves a new stop with its current colour.
        if (outside)
            return;
        stops.emplace_back(static_cast<float>(x), dragged.r, dragged.g, dragged.b);
        if (dragSaved) {
            dragged.r = savedR;
            dragged.g = savedG;
            dragged.b = savedB;
            dragSaved = false;
        }
        selectedStop = &stops.back();
        return;
    }

    if (!outside) {
        dragged.pos = static_cast<float>(x);
        return;
    }

    // Dragged past an end: the stop merges into that end, which takes its colour.
    sortStops();
    ColorGradientStop& target = x <= 0.0 ? stops.front() : stops.back();
    if (&target == &dragged) {
        // No stop lies beyond it to merge into (a list without an end stop): it becomes the end.
        dragged.pos = x <= 0.0 ? 0.0f : 1.0f;
        return;
    }
    if (!dragSaved) {
        savedR = target.r;
        savedG = target.g;
        savedB = target.b;
        dragSaved = true;
    }
    copyColor(target, dragged);
    stops.erase(iteratorOf(&dragged));
    selectedStop = &target;
}

void ColorGradientModel::resetDragState()
{
    dragSaved = false;
    savedR = 0.0f;
    savedG = 0.0f;
    savedB = 0.0f;
}

void ColorGradientModel::removeSelectedStop()
{
    if (selectedStop == nullptr || ColorGradientModelEditing::isEndStop(*selectedStop))
        return;
    auto it = iteratorOf(selectedStop);
    if (it == stops.end()) {
        selectedStop = nullptr;
        return;
    }
    it = stops.erase(it);
    selectedStop = it != stops.end() ? &*it : nullptr;
}

void ColorGradientModel::distributeStops()
{
    if (stops.size() < 2)
        return;
    sortStops();
    const float last = static_cast<float>(stops.size() - 1);
    int index = 0;
    for (ColorGradientStop& stop : stops) {
        if (!ColorGradientModelEditing::isEndStop(stop))
            stop.pos = static_cast<float>(index) / last;
        ++index;
    }
}

void ColorGradientModel::reverseColors()
{
    std::vector<ColorGradientStop> colors(stops.begin(), stops.end());
    auto source = colors.rbegin();
    for (ColorGradientStop& stop : stops)
        ColorGradientModelEditing::copyColor(stop, *source++);
}

void ColorGradientModel::sortStops()
{
    // std::list::sort is stable and keeps every node in place, so selectedStop stays valid.
    stops.sort([](const ColorGradientStop& a, const ColorGradientStop& b) { return a.pos < b.pos; });
}

void ColorGradientModel::appendStop(const ColorGradientStop& stop)
{
    stops.push_back(stop);
}

void ColorGradientModel::setStopsFromTable(const ColorGradientTable& table, int count)
{
    using namespace ColorGradientRounding;
    stops.clear();
    selectedStop = nullptr;
    if (count < 1)
        return;
    const std::vector<std::uint32_t>& colors = table.colors();
    const double gradientEntries = static_cast<double>(table.numTableEntries() - table.numFadeoutEntries());
    for (int a = 0; a < count; ++a) {
        const int index = toInt(roundedAway(static_cast<double>(a) * gradientEntries / static_cast<double>(count)));
        const std::uint32_t color =
            index >= 0 && static_cast<std::size_t>(index) < colors.size() ? colors[static_cast<std::size_t>(index)] : 0u;
        const float position = count > 1 ? static_cast<float>(a) / static_cast<float>(count - 1) : 0.0f;
        stops.emplace_back(position, color);
    }
}
