#include "Engine/session/FilterParamEditorDataBase.h"

void FilterParamEditorDataBase::rebuildItems()
{
    items.clear();
    items.reserve(filterParams.size() + rulers.size() + frequencyFilters.size() + sliders.size());
    for (size_t i = 0; i < filterParams.size(); ++i)
        items.emplace_back(FilterParamProxy::FilterParamType, int(i), this);
    for (size_t i = 0; i < rulers.size(); ++i)
        items.emplace_back(FilterParamProxy::RulerType, int(i), this);
    for (size_t i = 0; i < frequencyFilters.size(); ++i)
        items.emplace_back(FilterParamProxy::FrequencyFilterType, int(i), this);
    for (size_t i = 0; i < sliders.size(); ++i)
        items.emplace_back(FilterParamProxy::SliderType, int(i), this);
}

void FilterParamEditorDataBase::clearAll()
{
    filterParams.clear();
    rulers.clear();
    sliders.clear();
    frequencyFilters.clear();
    items.clear();
}

void FilterParamEditorDataBase::assignSliders(const Slider* first, int count)
{
    sliders.assign(first, first + count);
}
