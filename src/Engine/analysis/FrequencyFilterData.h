#pragma once
// FrequencyFilterData: the frequency filters of a document (a set of FrequencyFilter bands) with
// the set-wide switches inclusive (keep only the filtered frequencies), active (real-time preview)
// and useCurve (smooth band shapes). Each document's note-slider set owns one and saves it with
// the slider layout in the element "FrequencyFilter".
//
// The list is kept sorted by lowerFrequency ascending, equal lower frequencies with the wider band
// first. activeFilter and soloFilter point into the list; every change of the list clears them,
// so they never dangle (a copy has neither).
//
// XML: one "Filter" child per filter in list order, then "inclusive", "active", "useCurve"
// ("true"/"false"). Reading clears the list, reads every "Filter" child, takes each switch only
// when present (true only for exactly "true") and sorts.
//
// Threads: main thread only.

#include "Engine/analysis/FrequencyFilter.h"
#include "Engine/settings/LoadableFromXML.h"

#include <string>
#include <vector>

class FrequencyFilterData : public LoadableFromXML
{
public:
    explicit FrequencyFilterData(bool inclusive = true);
    /// Copies the list and the switches; the copy has no active or solo filter.
    FrequencyFilterData(const FrequencyFilterData& other);
    FrequencyFilterData& operator=(const FrequencyFilterData& other);
    ~FrequencyFilterData() override;

    /// Takes other's list and switches; clears the pointers and hover codes.
    void assign(const FrequencyFilterData& other);
    /// No filters, no pointers, hover codes 0.
    void clear();
    bool hasFilters() const { return !filters.empty(); }

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "FrequencyFilter"; }

    std::vector<FrequencyFilter> filters;
    FrequencyFilter* activeFilter = nullptr; ///< into filters, or null
    FrequencyFilter* soloFilter = nullptr;   ///< into filters, or null
    int hoverPart = 0;
    int hoverAux = 0;
    bool inclusive = true;
    bool active = true;
    bool useCurve = false;
    /// At least one filter is enabled.
    bool anyEnabled = false;

private:
    void sortFilters();
    void forgetPointers();
    void updateAnyEnabled();
};
