// SliderData: which sliders are selected.
#include "Engine/session/SliderData.h"

#include <algorithm>

void SliderData::updateSelectedSliders()
{
    selectedSliders.clear();
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        if (sliders[i].selected)
            selectedSliders.push_back(int(i));
    }
    selectionRatios.assign(selectedSliders.size(), 1.0);
    if (selectedSliders.size() < 2)
        return;
    const double first = sliders[std::size_t(selectedSliders.front())].fundamental;
    for (std::size_t i = 1; i < selectedSliders.size(); ++i)
        selectionRatios[i] = first != 0.0 ? sliders[std::size_t(selectedSliders[i])].fundamental / first : 1.0;
}

void SliderData::selectAll()
{
    for (Slider& slider : sliders)
        slider.selected = true;
    updateSelectedSliders();
}

void SliderData::deselectAll()
{
    for (Slider& slider : sliders)
        slider.selected = false;
    updateSelectedSliders();
}

void SliderData::selectInRange(int pixelFrom, int pixelTo, double timeFrom, double timeTo)
{
    double rangeBegin = timeFrom;
    double rangeEnd = timeTo;
    if (!temporal) {
        const double pixels = std::max(1, timeAxisPixels);
        rangeBegin = transform.toTime(pixelFrom / pixels);
        rangeEnd = transform.toTime(pixelTo / pixels);
    }
    if (rangeEnd < rangeBegin)
        std::swap(rangeBegin, rangeEnd);
    const int boxFrom = std::min(pixelFrom, pixelTo);
    const int boxTo = std::max(pixelFrom, pixelTo);
    spacingBegin = rangeBegin;
    spacingEnd = rangeEnd;
    const int counted = countedEnd();
    for (int i = 0; i < int(sliders.size()); ++i) {
        Slider& slider = sliders[std::size_t(i)];
        const bool overlaps = slider.begin < rangeEnd && slider.end > rangeBegin;
        const bool inside = slider.begin >= rangeBegin && slider.end <= rangeEnd;
        const bool boxInside = slider.boxExtent[0].first >= boxFrom && slider.boxExtent[0].second <= boxTo;
        slider.selected = i < counted && overlaps && (inside || boxInside);
    }
    updateSelectedSliders();
}

void SliderData::clearLineSelections()
{
    for (int i = 0; i < countedEnd(); ++i)
        sliders[std::size_t(i)].clearLineSelection();
}
