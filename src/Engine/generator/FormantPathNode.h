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
};
