#pragma once
// The non-template base of every schema table (SchemaManager<T, ...>).
//
// Code that knows no record type -- the writer of chosen tone-generator profiles, the save-schema
// dialog's export of one schema -- drives any table through this interface. It holds no data.
//
// Threads: main thread only, like the tables.

#include "Engine/settings/LoadableFromXML.h"

#include <string>
#include <vector>

class SchemaManagerBase : public LoadableFromXML
{
public:
    SchemaManagerBase() = default;
    SchemaManagerBase(const SchemaManagerBase&) = default;
    SchemaManagerBase& operator=(const SchemaManagerBase&) = default;
    ~SchemaManagerBase() override;

    /// For each name of `names`, in list order, that names an entry: appends a child with the entry
    /// element name, "name" = the stored name, and lets the record write itself into it. Other
    /// names are skipped; nothing else is written.
    virtual void writeSelectedSchemas(XmlElement element, const std::vector<std::string>& names) = 0;
    /// Appends one child with the entry element name and "name" = `name`, and lets `record` (not
    /// necessarily a table entry) write itself into it.
    virtual void writeNamedSchema(XmlElement element, const std::string& name, const LoadableFromXML& record) = 0;

    /// The display form of a built-in content name through the current string table
    /// (StringTable::translateContentName, which keeps names unchanged while the settings-loading
    /// flag is set); the name itself while no string table is installed.
    static std::string translateContentName(const std::string& name);
    /// The translation of "uncategorized" (context "QObject"), UTF-8: the category shown for a
    /// record without one.
    static std::string uncategorizedText();
};
