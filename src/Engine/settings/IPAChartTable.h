#pragma once
// IPAChartTable: the built-in vowel charts as the defaults file lists them (element
// "IPAChartTable" with the attribute "current" naming the chart in use and one "IPAChart" entry,
// attribute "name", per chart). The program only reads it: the charts are fixed data, chosen by
// the table's "current" attribute; nothing is written back.
//
// Threads: main thread only (reading a chart consults the string table).

#include "Engine/settings/IPAChartData.h"

#include <string>
#include <utility>
#include <vector>

class IPAChartTable : public LoadableFromXML
{
public:
    IPAChartTable();
    ~IPAChartTable() override;

    /// Replaces the list with the entries of `element`, in file order; entries without a name are
    /// skipped, a repeated name keeps its first entry.
    void readXML(const XmlElement& element) override;
    /// Writes nothing: the table is built-in data.
    void writeXML(XmlElement element) override;
    /// "IPAChartTable".
    std::string getElementName() const override;

    /// The chart named by "current", else the first chart, else null (an empty table).
    const IPAChartData* current() const;
    const IPAChartData* find(const std::string& name) const;

    std::string currentName;
    std::vector<std::pair<std::string, IPAChartData>> charts;
};
