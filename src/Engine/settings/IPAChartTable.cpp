#include "Engine/settings/IPAChartTable.h"

IPAChartTable::IPAChartTable() = default;

IPAChartTable::~IPAChartTable() = default;

void IPAChartTable::readXML(const XmlElement& element)
{
    charts.clear();
    currentName = element.findAttribute("current").value();
    for (const XmlElement& child : element.childElements()) {
        if (child.name() != "IPAChart")
            continue;
        const std::string name = child.findAttribute("name").value();
        if (name.empty() || find(name) != nullptr)
            continue;
        IPAChartData chart;
        chart.readXML(child);
        charts.emplace_back(name, std::move(chart));
    }
}

void IPAChartTable::writeXML(XmlElement element)
{
    (void)element;
}

std::string IPAChartTable::getElementName() const
{
    return "IPAChartTable";
}

const IPAChartData* IPAChartTable::find(const std::string& name) const
{
    for (const auto& [chartName, chart] : charts) {
        if (chartName == name)
            return &chart;
    }
    return nullptr;
}

const IPAChartData* IPAChartTable::current() const
{
    if (const IPAChartData* chart = find(currentName))
        return chart;
    return charts.empty() ? nullptr : &charts.front().second;
}
