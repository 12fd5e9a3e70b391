#pragma once
// SaveSelectedSchemaItems: the chosen entries of a schema table, written as the table's element
// holding just those entries (in the order of `names`; names the table does not hold are left
// out) -- the content of an exported profile file. Reading does nothing.
//
// Threads: main thread only, like the tables.

#include "Engine/settings/LoadableFromXML.h"

#include <string>
#include <vector>

class SchemaManagerBase;

class SaveSelectedSchemaItems : public LoadableFromXML
{
public:
    /// `manager` is not owned and must outlive this object.
    SaveSelectedSchemaItems(SchemaManagerBase* manager, std::vector<std::string> names);
    ~SaveSelectedSchemaItems() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    SchemaManagerBase* manager = nullptr;
    std::vector<std::string> names;
};
