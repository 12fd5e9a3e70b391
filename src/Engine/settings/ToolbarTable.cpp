#include "Engine/settings/ToolbarTable.h"

#include <algorithm>

ToolbarTable::~ToolbarTable() = default;

void ToolbarTable::readXML(const XmlElement& element)
{
    rows.clear();
    for (const XmlElement& toolbar : element.childElements("Toolbar")) {
        for (const XmlElement& rowElement : toolbar.childElements()) {
            const std::string& tag = rowElement.name();
            if (tag.size() < 3 || tag.compare(0, 3, "Row") != 0)
                continue;
            Row& row = rows.emplace_back();
            for (const XmlElement& item : rowElement.childElements()) {
                ToolbarElement entry;
                if (entry.readElement(item))
                    row.push_back(entry);
            }
        }
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& row) { return row.empty(); }), rows.end());
}

void ToolbarTable::writeXML(XmlElement element)
{
    XmlElement toolbar = element.appendChild("Toolbar");
    for (Row& row : rows) {
        XmlElement rowElement = toolbar.appendChild("Row");
        for (ToolbarElement& item : row)
            item.writeXML(rowElement);
    }
}

std::string ToolbarTable::getElementName() const
{
    return "ToolbarTable";
}

ToolbarTable& ToolbarTable::getInstance()
{
    static ToolbarTable instance;
    return instance;
}
