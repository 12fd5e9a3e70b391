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
// Drawing (drawAll): every band as a frame across the pane between its two edges, in colour entry
// 53 "Frequency Filter Frame Line" (entry 54 "Disabled Frequency Filter" when disabled), the
// filter under the mouse (activeFilter) thicker and, with controls shown, with its strength
// marker along its first edge.
//
// Threads: main thread only; drawAll also on the render thread while the main thread is blocked.

#include "Engine/analysis/FrequencyFilter.h"
#include "Engine/settings/LoadableFromXML.h"

#include <cstdint>
#include <string>
#include <vector>

struct FilterDrawEnvironment;
class LinLogConverter;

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
    /// The frequency (Hz) at which a new filter fits near `hz` on `axis`: hz itself when it lies
    /// strictly inside the axis's visible range; otherwise the centre of a band placed just above
    /// the last filter (or above the axis's bottom without filters), a fifteenth of the axis's
    /// pixels from it.
    double fitFrequency(const LinLogConverter& axis, double hz) const;
    bool hasFilters() const { return !filters.empty(); }

    /// Draws every band through the environment's context; nothing without a context.
    void drawAll(const FilterDrawEnvironment& environment, bool showControls) const;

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
    void drawBand(const FrequencyFilter& filter, const FilterDrawEnvironment& environment, bool showControls,
                  bool isActive) const;
    static void drawStrengthMarker(const FilterDrawEnvironment& environment, std::uint32_t bandColor, double edge);
    void sortFilters();
    void forgetPointers();
    void updateAnyEnabled();
};
