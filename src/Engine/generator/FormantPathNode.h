#pragma once
// FormantPathNode: one node of the tone generator's resonance path: where it sits in the sound,
// how gradually the resonances move on to the next node, its display colour and its resonance
// filters. The options root keeps two (the built-in and the current default node, element
// "DefaultFormantNode"); the tone-generator profile keeps its default node and its node list.
//
// XML (the element is named by its holder):
//   <Node timeFraction="0.0" smoothness="20.0" duration="0.0" color="0" [lipdiameter="..."]>
//     <Filters>
//       <Filter enabled="true" frequency="800.0" bandwidth="48.0" gain="1.0"/>   one per filter
//     </Filters>
//   </Node>
// "lipdiameter" is written only when above 0 and "Filters" only when there are filters.
// Reading: the four numbers keep their field when absent ("color" as an unsigned decimal);
// lipdiameter is reset to 0 and then read; the filter list is replaced by the "Filter" children
// of "Filters", each read over a default filter, then ordered enabled first and each group by
// ascending frequency.
//
// Threads: plain values; whoever holds the node guards it.

#include "Engine/generator/FilterParam.h"
#include "platform/xml/XmlElement.h"

#include <cstdint>
#include <utility>
#include <vector>

class FormantPathNode
{
public:
    double timeFraction = 0.0;  ///< position as a fraction of the sound's duration, 0..1
    double smoothness = 20.0;   ///< how gradually the resonances change towards the next node
    double duration = 0.0;      ///< transition length, stored and restored
    std::uint32_t color = 0;    ///< display colour 0xRRGGBB (the top byte is not used)
    std::vector<Options::FilterParam> filters;
    double lipdiameter = 0.0;   ///< 0 means none

    /// An empty node: the defaults above, no filters.
    FormantPathNode() = default;
    FormantPathNode(const FormantPathNode&) = default;
    FormantPathNode& operator=(const FormantPathNode&) = default;

    void readXML(const XmlElement& element);
    void writeXML(XmlElement element) const;

    /// A filter picked on a chart: its index in the list and where it was dragged to.
    struct FilterHandle
    {
        double frequency = 0.0; ///< Hz
        double level = 0.0;     ///< dB
        int filterIndex = -1;
    };

    /// The handle's filter takes its frequency (and, with setLevel, its level as an explicit
    /// intensity); false for an index outside the list.
    bool moveFilter(const FilterHandle& handle, bool setLevel);
    /// The handle's filter, or the shared default filter for an index outside the list.
    const Options::FilterParam& filterAt(const FilterHandle& handle) const;
    void setTimeFraction(double value);
    void setTransition(double newSmoothness, double newDuration);
    /// Unless this is the template, the list takes the template's size; then filter 0 takes F1 and
    /// filter 1 F2 (when above 0), each with its default bandwidth, enabled.
    void setFirstTwoFormants(const FormantPathNode& templateNode, double f1, double f2);
    /// Frequencies of filters 0 and 1; (0, 0) with fewer than two filters.
    std::pair<double, double> firstTwoFormants() const;
    /// One enabled filter per frequency, with the given bandwidth, gain 1 and no intensity.
    void setFiltersFromFrequencies(const std::vector<double>& frequencies, double bandwidth);
    /// The list grows to the count (default filters); filter i takes frequency i and its default
    /// bandwidth; enabled flags and later filters stay.
    void setFilterFrequencies(const std::vector<float>& frequencies);
    /// Grows the list to n with the template's entries at the same positions.
    void extendFilters(size_t n, const FormantPathNode& templateNode);
    /// Unless `other` is this node: its filter list and lip diameter.
    void copyFilters(const FormantPathNode& other);
    /// Enabled first, then by ascending frequency; with firstTwo only the first two filters.
    void sortFilters(bool firstTwo);
    void resetNode();
    /// "lipdiameter" (when above 0) and the "Filters" child (when there are filters).
    void writeFilters(XmlElement element) const;

    /// The filter that answers look-ups outside the list (0 Hz, 50 Hz bandwidth, disabled).
    static const Options::FilterParam& defaultFilter();
};
