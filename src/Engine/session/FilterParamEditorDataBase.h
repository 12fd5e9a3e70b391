#pragma once
// FilterParamEditorDataBase: the records a filter-parameter table edits, as copies: the tone
// generator's resonances, rulers, frequency filters and note sliders, plus one FilterParamProxy per
// table row. rebuildItems lists the rows as all resonances, then all rulers, all frequency filters
// and all sliders, each in list order. The table reorders `items` when the user sorts; the record
// lists keep their order. Owners fill the lists, call rebuildItems and copy changed records back.
//
// Threads: GUI thread only.
#include "Engine/analysis/FrequencyFilter.h"
#include "Engine/generator/FilterParamBase.h"
#include "Engine/session/FilterParamProxy.h"
#include "Engine/session/Slider.h"
#include "Engine/settings/RulerData.h"

#include <cstdint>
#include <vector>

class FilterParamEditorDataBase
{
public:
    FilterParamEditorDataBase() = default;
    virtual ~FilterParamEditorDataBase() = default;
    FilterParamEditorDataBase(const FilterParamEditorDataBase&) = delete;
    FilterParamEditorDataBase& operator=(const FilterParamEditorDataBase&) = delete;

    /// One row per record, in the order above.
    virtual void rebuildItems();

    int itemCount() const { return static_cast<int>(items.size()); }
    FilterParamProxy& getItem(int i) { return items[static_cast<size_t>(i)]; }
    const FilterParamProxy& getItem(int i) const { return items[static_cast<size_t>(i)]; }
    /// Resonances or frequency filters are listed (the table then shows bandwidth and gain).
    bool hasFilterRecords() const { return !filterParams.empty() || !frequencyFilters.empty(); }

    /// Empties the four lists and the rows.
    void clearAll();
    /// The slider list becomes copies of the `count` sliders from `first`.
    void assignSliders(const Slider* first, int count);

    std::vector<Options::FilterParamBase> filterParams;
    /// Travels with filterParams (copied from their source together); not interpreted here.
    std::int64_t filterParamsTag = 0;
    std::vector<RulerData::Entry> rulers;
    std::vector<Slider> sliders;
    std::vector<FrequencyFilter> frequencyFilters;
    std::vector<FilterParamProxy> items;
};
